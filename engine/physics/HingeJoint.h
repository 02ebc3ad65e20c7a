#pragma once

#include "engine/physics/Joint.h"

namespace Engine {

// A pin both bodies turn about. Angles are this body's turn against the connected one since they were
// joined, in degrees; positive is counter-clockwise.
class HingeJoint : public Joint {
public:
    bool useLimits = false;
    float lowerAngle = 0.0f;
    float upperAngle = 0.0f;
    bool useMotor = false;
    float motorSpeed = 0.0f;
    float maxMotorTorque = 1000.0f;

    float JointAngle() const;
    void SetUseMotor(bool use);
    void SetMotorSpeed(float degreesPerSecond);
    void SetLimits(bool use, float lower, float upper);

protected:
    b2Joint* Make(b2World& world, b2Body& connected, b2Body& own, const Frame& frame) override;
};

} // namespace Engine
