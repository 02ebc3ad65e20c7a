#pragma once

#include "engine/core/Math.h"

#include <optional>
#include <vector>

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

// A rectangle on screen in shares of the screen's width and height, from the bottom left.
struct ScreenBox {
    Engine::Vector2 min;
    Engine::Vector2 max;
};

// How far the HUD fit moves a view: a shift of its centre and a growth of its size (a share of it).
struct HudShift {
    Engine::Vector2 shift;
    float growth = 0.0f;

    CameraView On(const CameraView& view) const { return {view.centre + shift, view.size * (1.0f + growth)}; }
};

// Keeps what the player must see (the hazards, the fighters where they stand) out from under the HUD's pieces
// (boosters, pause button, joysticks): when the view leaves some of it under a piece, the view grows a little
// and slides, as far as the walls allow: inside them on an axis the arena fills, with all of the arena in
// view on the other. The fighters' box stays in view, and above the joysticks' band, as much as it was.
struct HudFit {
    const std::vector<WorldBox>* seen = nullptr;
    const std::vector<ScreenBox>* hud = nullptr;
    std::optional<WorldBox> fighters;
    std::optional<WorldBox> arena;
    float aspect = 16.0f / 9.0f;
    // The joysticks' band at the bottom that the fighters' box keeps out of (FighterFit): no move may push
    // the fighters deeper into it than the view it starts from.
    float bottomReserve = 0.0f;
    // The largest growth of the view's size tried, as a share of it.
    float maxGrowth = 0.6f;

    // The boxes' shares hidden under the HUD in this view, added up (a box out of view hides nothing).
    float Covered(const CameraView& view) const;
    // The move with the least hidden, then the smallest; among equals the one nearest `previous`, so the view
    // does not hop between two that are as good.
    HudShift Choose(const CameraView& view, const HudShift& previous) const;
    // The view moved by `move` and kept within the walls as above.
    CameraView Place(const CameraView& view, const HudShift& move) const;
};

} // namespace Game
