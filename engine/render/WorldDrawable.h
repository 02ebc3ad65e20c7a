#pragma once

#include "engine/core/Component.h"
#include "engine/render/ScreenProjection.h"

namespace Engine {

class Renderer;
class SpriteLibrary;

// What a drawable needs to put itself on screen during one render.
struct WorldDrawContext {
    Renderer& renderer;
    SpriteLibrary& sprites;
    ScreenProjection view;
};

// A component that draws in the world: sprites, lines, particles. The world renderer draws them by
// sortingOrder, then farther (larger z) first, then in the order they were made.
class WorldDrawable : public Component {
public:
    int sortingOrder = 0;
    bool visible = true;

    // Called during the render phase; poses read here are interpolated between physics steps.
    virtual void Draw(WorldDrawContext& context) const = 0;
};

} // namespace Engine
