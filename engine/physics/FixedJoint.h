#pragma once

#include "engine/physics/Joint.h"

namespace Engine {

// Holds both bodies together as they were when joined. With a frequency above 0 the hold is a spring.
class FixedJoint : public Joint {
public:
    // Hertz; 0 is rigid.
    float frequency = 0.0f;
    float dampingRatio = 0.0f;

protected:
    b2Joint* Make(b2World& world, b2Body& connected, b2Body& own, const Frame& frame) override;
};

} // namespace Engine
