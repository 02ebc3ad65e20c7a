#pragma once

#include "engine/core/Math.h"

#include <optional>

namespace Game {

// An axis-aligned world rectangle.
struct WorldBox {
    Engine::Vector2 min;
    Engine::Vector2 max;

    Engine::Vector2 Size() const { return max - min; }
    // The smallest box holding both; an empty one takes the other whole.
    static WorldBox Union(const std::optional<WorldBox>& box, const WorldBox& other);
};

// What the battle camera's framing settled on: where it looks and half the visible height.
struct CameraView {
    Engine::Vector2 centre;
    float size = 0.0f;
};

// Puts the fighters in view: the view grows (up to sizeCap) and moves until the box of the living fighters
// with their bars fits, above a band at the bottom of the screen kept clear for the joysticks. Leaves the
// view as it is when there is no fighter.
struct FighterFit {
    std::optional<WorldBox> fighters;
    // Width over height of the picture.
    float aspect = 16.0f / 9.0f;
    // Part of the screen's height, from the bottom, that the fighters keep out of.
    float bottomReserve = 0.0f;
    float sizeCap = 10.0f;

    CameraView Apply(CameraView view) const;
    // The view size the fighters ask for, at most sizeCap; 0 without fighters.
    float Need() const;
};

// Keeps the view inside the arena's walls: no larger than they allow, and moved so its edges do not pass
// them. On an axis the view cannot fit in (a tall phone screen is taller than the arena) it is centred on
// the arena; minSize still wins, so fighters the fit asked for stay in view. The walls
// win over the joysticks' band: a fighter high on a ledge may leave the other's feet a little in it.
struct ArenaFit {
    std::optional<WorldBox> arena;
    float aspect = 16.0f / 9.0f;
    float minSize = 0.0f;

    CameraView Apply(CameraView view) const;
};

} // namespace Game
