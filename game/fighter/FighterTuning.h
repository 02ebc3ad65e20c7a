#pragma once

#include "engine/core/Component.h"

namespace Game {

// A level's own strength for one fighter it holds, set in the level's data on the fighter's root: the base
// damage of every dealer of the fighter and the forces of its steering. A value of 0 keeps the template's.
class FighterTuning : public Engine::Component {
public:
    float hitPower = 0.0f;
    float liftForce = 0.0f;
    float moveForce = 0.0f;

    // Before any first frame, so the first step already fights with the level's numbers.
    void OnCreate() override;
};

} // namespace Game
