#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

// One font file, opened at each pixel size and style it is asked for. The file is read into memory
// once; the sizes open from there. A missing or broken file is logged once and draws nothing.
class FontFace {
public:
    // The UI's font: DejaVu Sans, copied into the build's font folder.
    static FontFace& Default();
    static void SetDefaultFile(const std::filesystem::path& file);

    explicit FontFace(std::filesystem::path file);
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
    ~FontFace();

    bool Usable();
    // Style is a mix of TTF_STYLE_BOLD and TTF_STYLE_ITALIC; nullptr when the font cannot be used.
    TTF_Font* At(int pixelSize, int style);
    float Width(std::string_view text, int pixelSize, int style);
    float LineHeight(int pixelSize, int style);

private:
    bool Load();
    void CloseAll();

    std::filesystem::path file_;
    std::vector<char> data_;
    bool tried_ = false;
    std::map<int, TTF_Font*> fonts_;
};

} // namespace Engine
