#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/WorldDrawable.h"

#include <string>

namespace Engine {

// Draws a vector sprite at its object's pose and scale.
class SpriteRenderer : public WorldDrawable {
public:
    // "Name" or "File/Name" of a sprite in assets/sprites; an empty or unknown one draws nothing.
    std::string sprite;
    // Kept unclamped (a hit flash overdrives red); the renderer clamps.
    Color color;
    // World size before the object's scale; zero keeps the sprite's own size.
    Vector2 size;
    bool flipX = false;

    void Draw(WorldDrawContext& context) const override;
};

} // namespace Engine
