#pragma once

#include "engine/core/Math.h"

#include <cstdint>

namespace Engine {

enum class PointerPhase { Down, Move, Up, Cancel };

// What happened to a finger or the mouse (id -1) during a frame, in screen pixels with y down.
// Cancel is a release the player did not make: the window lost focus or the app went to the background.
struct PointerEvent {
    int64_t pointerId = 0;
    PointerPhase phase = PointerPhase::Down;
    Vector2 position;
    Vector2 pressPosition;
};

// A turn of the mouse wheel in notches (y up is away from the player), where the mouse was.
struct WheelEvent {
    Vector2 position;
    Vector2 notches;
};

} // namespace Engine
