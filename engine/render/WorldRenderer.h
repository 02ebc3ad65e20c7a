#pragma once

#include "engine/render/SpriteLibrary.h"
#include "engine/render/StillLayer.h"

#include <filesystem>
#include <vector>

namespace Engine {

class Renderer;
class Scene;
class WorldDrawable;

// Draws the world through the main camera: clears to its background, then every visible sprite, line
// and particle effect on an active object, in draw order. Owned by the presentation, not a component.
class WorldRenderer {
public:
    explicit WorldRenderer(Renderer& renderer,
                           std::filesystem::path spriteFolder = SpriteLibrary::DefaultFolder());

    void Render(const Scene& scene);
    SpriteLibrary& Sprites() { return sprites_; }

    // By sortingOrder, then farther (larger world z) first, then in the order they were made.
    static std::vector<const WorldDrawable*> DrawOrder(const Scene& scene);

private:
    Renderer& renderer_;
    SpriteLibrary sprites_;
    // Declared after the library: its picture goes back to the renderer first.
    StillLayer still_;
    std::vector<const WorldDrawable*> order_;
};

} // namespace Engine
