#pragma once

#include "engine/core/Component.h"

namespace Game {

// A weapon as the hit rules see it: a dealer on it, or on a part of a composite one, strikes as a weapon and
// takes no recoil, its holder's arm does. The held weapon (Weapon) is the one kind.
class Armament : public Engine::Component {};

} // namespace Game
