#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/ShapeDefinition.h"
#include "engine/render/ShapeRasterizer.h"

#include <deque>
#include <filesystem>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

// The vector sprites of assets/sprites/*.json, rasterised on demand at the resolution they are shown at.
// A sprite is named "File/Name" (assets/sprites/File.json) or just "Name", which finds the first file,
// in name order, that has it.
class SpriteLibrary {
public:
    // Rasterising costs milliseconds, so a texture made within this factor of the asked resolution is kept.
    static constexpr float ScaleTolerance = 1.25f;

    // The renderer must outlive the library, which gives its textures back.
    explicit SpriteLibrary(Renderer& renderer, std::filesystem::path folder = DefaultFolder());
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;
    ~SpriteLibrary();

    static std::filesystem::path DefaultFolder();

    // Empty for an unknown name, which is logged once.
    const ShapeDefinition* Definition(const std::string& name);
    // A texture of the sprite at about `pixelsPerUnit` pixels per sprite unit; 0 for an unknown name.
    TextureId Texture(const std::string& name, float pixelsPerUnit);
    size_t TextureCount() const;

private:
    struct Rasterized {
        float pixelsPerUnit;
        TextureId texture;
    };
    struct Entry {
        ShapeDefinition definition;
        std::vector<Rasterized> textures;
    };

    Entry* Find(const std::string& name);
    void LoadFolder();
    void AddFile(const std::filesystem::path& path);

    Renderer& renderer_;
    std::filesystem::path folder_;
    bool loaded_ = false;
    std::deque<Entry> entries_;
    std::unordered_map<std::string, Entry*> byName_;
    std::set<std::string> reported_;
    ShapeRasterizer rasterizer_;
};

} // namespace Engine
