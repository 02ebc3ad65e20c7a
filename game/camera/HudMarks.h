#pragma once

#include "engine/core/Component.h"

namespace Game {

// On a piece of the fight's HUD (a booster, the pause button, a joystick): the battle camera keeps the
// hazards and the fighters out from under its rectangle.
class HudFootprint : public Engine::Component {};

// On a hazard (spikes, a saw, a barrel): the battle camera keeps its shape out from under the HUD.
class HudClearance : public Engine::Component {};

} // namespace Game
