#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/ShapeDefinition.h"

#include <deque>
#include <filesystem>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

// The vector sprites of assets/sprites/*.json, each tessellated once into a vector texture of the renderer
// when the folder is first read, so no sprite costs pixels, memory or time when a camera zooms or a fight
// begins. A sprite is named "File/Name" (assets/sprites/File.json) or just "Name", which finds the first
// file, in name order, that has it.
class SpriteLibrary {
public:
    // The renderer must outlive the library, which gives its textures back.
    explicit SpriteLibrary(Renderer& renderer, std::filesystem::path folder = DefaultFolder());
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;
    ~SpriteLibrary();

    static std::filesystem::path DefaultFolder();

    // Empty for an unknown name, which is logged once.
    const ShapeDefinition* Definition(const std::string& name);
    // The sprite's texture, sharp at every size (callers still say the scale they draw at, which a
    // vector texture does not need); 0 for an unknown name.
    TextureId Texture(const std::string& name, float pixelsPerUnit = 0.0f);
    size_t TextureCount() const;

private:
    struct Entry {
        ShapeDefinition definition;
        TextureId texture = 0;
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
};

} // namespace Engine
