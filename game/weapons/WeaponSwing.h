#pragma once

#include "engine/core/Component.h"

namespace Game {

// Swings a held weapon to and fro about the hand: the hinge's motor drives it at `swingSpeed` toward one of
// the hinge's limits and turns it back on reaching it. The hinge's own maxMotorTorque bounds the swing, so a
// heavy weapon swings slower and a blow against a body stops it. A free weapon lies still (the motor is off),
// and so does a held one before the fight starts and after it ends.
class WeaponSwing : public Engine::Component {
public:
    // The fastest swing scene data may ask for.
    static constexpr float MaxSwingSpeed = 3600.0f;

    // Degrees per second of the swing against the hand.
    float swingSpeed = 360.0f;

    void OnPhysicsStep(float stepTime) override;

private:
    // +1 while swinging toward the upper limit, -1 toward the lower one.
    float direction_ = 1.0f;
};

} // namespace Game
