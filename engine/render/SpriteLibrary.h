#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/ShapeDefinition.h"

#include <array>
#include <deque>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

// The vector sprites of assets/sprites/*.json, each tessellated once into a vector texture of the renderer
// when it is first drawn (a scene's first picture waits only for what it shows), so no sprite costs pixels,
// memory or time when a camera zooms. Drawn small, a sprite comes from coarser triangles, made on first use
// at each halving of its scale: a blood drop a dozen pixels wide needs a dozen chords, not the hundred of a
// full-screen one. A sprite is named "File/Name" (assets/sprites/File.json) or just "Name", which finds the
// first file, in name order, that has it.
class SpriteLibrary {
public:
    // The renderer must outlive the library, which gives its textures back.
    explicit SpriteLibrary(Renderer& renderer, std::filesystem::path folder = DefaultFolder());
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;
    ~SpriteLibrary();

    static std::filesystem::path DefaultFolder();
    // Starts reading and parsing the sprite files of `folder` on a worker thread, where a desktop window
    // that opens meanwhile hides the work; the first library of that folder takes the result instead of
    // reading the files itself. Does nothing in the browser, which has no threads.
    static void ReadAhead(std::filesystem::path folder = DefaultFolder());

    // Empty for an unknown name, which is logged once.
    const ShapeDefinition* Definition(const std::string& name);
    // The sprite's texture for drawing it at `pixelsPerUnit` pixels per sprite unit (0: any scale), sharp
    // at that size and every size below; 0 for an unknown name.
    TextureId Texture(const std::string& name, float pixelsPerUnit = 0.0f);
    // Sprites tessellated so far at full detail.
    size_t TextureCount() const;

private:
    // Coarse level k serves scales up to 2^k pixels per unit; past the last, full detail.
    static constexpr int CoarseLevels = 12;

    struct Entry {
        ShapeDefinition definition;
        TextureId texture = 0;
        std::array<TextureId, CoarseLevels> coarse{};
    };

    // The folder's files as read, with what went wrong, logged when a library takes them.
    struct FolderRead;
    struct PendingRead;

    static FolderRead Read(const std::filesystem::path& folder);
    static std::optional<FolderRead> TakeReadAhead(const std::filesystem::path& folder);
    static std::optional<PendingRead>& Pending();

    Entry* Find(const std::string& name);
    TextureId FullTexture(Entry& entry);
    void LoadFolder();
    void Adopt(FolderRead read);
    void AddFile(const std::filesystem::path& path, ShapeDefinitionFile file);

    Renderer& renderer_;
    std::filesystem::path folder_;
    bool loaded_ = false;
    std::deque<Entry> entries_;
    std::unordered_map<std::string, Entry*> byName_;
    std::set<std::string> reported_;
};

} // namespace Engine
