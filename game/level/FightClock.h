#pragma once

#include "engine/core/Component.h"

namespace Game {

// The fight's clock as the level's report reads it: seconds of game time counted while the level runs. The
// HUD's timer is the one clock, and shows it.
class FightClock : public Engine::Component {
public:
    float time = 0.0f;
};

} // namespace Game
