/*
 * Turns one font file into open fonts per size and style, on demand. Width and LineHeight go
 * through At, which has Usable load the file on first use and then serves fonts from a cache.
 * Failures surface as nullptr or 0, so callers need no separate check.
 */
#include "engine/ui/FontFace.h"

#include "engine/data/AssetPaths.h"
#include "engine/platform/FileRead.h"
#include "engine/platform/Log.h"

#include <string>

namespace Engine {

namespace {

// Best fit tries many sizes; a few dozen open at once is plenty.
constexpr size_t MaxOpenSizes = 24;

std::unique_ptr<FontFace>& DefaultFace() {
    static std::unique_ptr<FontFace> face;
    return face;
}

} // namespace

FontFace& FontFace::Default() {
    if (!DefaultFace()) {
        SetDefaultFile(AssetPaths::FontFile());
    }
    return *DefaultFace();
}

// Destroys the previous face and closes its fonts, so references from Default and fonts taken from
// it end here.
void FontFace::SetDefaultFile(const std::filesystem::path& file) {
    DefaultFace() = std::make_unique<FontFace>(file);
}

FontFace::FontFace(std::filesystem::path file) : file_(std::move(file)) {}

FontFace::~FontFace() {
    CloseAll();
}

void FontFace::CloseAll() {
    for (const auto& [key, font] : fonts_) {
        TTF_CloseFont(font);
    }
    fonts_.clear();
}

bool FontFace::Load() {
    // Set before anything can fail, so a failed load is neither retried nor logged again.
    tried_ = true;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("Cannot start the font renderer: ") + TTF_GetError() +
                   "; texts are not drawn");
        return false;
    }
    // In one read: copying the file a character at a time took milliseconds of the first frame.
    std::string problem = "it is empty";
    try {
        const std::string bytes = ReadRegularFile(file_, FileLimits::Font);
        data_.assign(bytes.begin(), bytes.end());
    } catch (const FileReadError& error) {
        problem = error.what();
    }
    if (data_.empty()) {
        Log::Error("Cannot read the font " + file_.string() + " (" + problem + "); texts are not drawn");
        return false;
    }
    return true;
}

bool FontFace::Usable() {
    return tried_ ? !data_.empty() : Load();
}

TTF_Font* FontFace::At(int pixelSize, int style) {
    if (!Usable() || pixelSize <= 0) {
        return nullptr;
    }
    // The style fills the two low bits: size 16 in bold italic gives 16 * 4 + 3 = 67.
    const int key = pixelSize * 4 + (style & (TTF_STYLE_BOLD | TTF_STYLE_ITALIC));
    if (auto found = fonts_.find(key); found != fonts_.end()) {
        return found->second;
    }
    // Closes every open size at once, so a pointer from an earlier At call may not outlive the
    // next one.
    if (fonts_.size() >= MaxOpenSizes) {
        CloseAll();
    }
    // The font keeps reading from data_ while open, so those bytes must stay in place until it is
    // closed.
    TTF_Font* font =
        TTF_OpenFontRW(SDL_RWFromConstMem(data_.data(), static_cast<int>(data_.size())), 1, pixelSize);
    if (!font) {
        Log::Error("Cannot open the font " + file_.string() + ": " + TTF_GetError());
        // Empty data makes Usable false from now on, so the error is logged once.
        data_.clear();
        return nullptr;
    }
    TTF_SetFontStyle(font, style & (TTF_STYLE_BOLD | TTF_STYLE_ITALIC));
    fonts_[key] = font;
    return font;
}

float FontFace::Width(std::string_view text, int pixelSize, int style) {
    TTF_Font* font = At(pixelSize, style);
    int width = 0;
    // The copy supplies the terminating zero that a string_view may lack.
    if (!font || text.empty() || TTF_SizeUTF8(font, std::string(text).c_str(), &width, nullptr) != 0) {
        return 0.0f;
    }
    return static_cast<float>(width);
}

float FontFace::LineHeight(int pixelSize, int style) {
    TTF_Font* font = At(pixelSize, style);
    return font ? static_cast<float>(TTF_FontLineSkip(font)) : 0.0f;
}

} // namespace Engine
