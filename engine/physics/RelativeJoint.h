#pragma once

#include "engine/physics/Joint.h"

namespace Engine {

// Drives this body towards a pose relative to the connected one with limited force and torque:
// an active ragdoll's muscles. The anchors play no part.
class RelativeJoint : public Joint {
public:
    float maxForce = 1000.0f;
    float maxTorque = 1000.0f;
    // How much of the remaining error is corrected per step, from 0 to 1.
    float correctionFactor = 0.3f;
    // This body's origin in the connected body's frame.
    Vector2 linearOffset;
    float angularOffset = 0.0f;
    // Takes both offsets from where the bodies are when first joined.
    bool autoConfigureOffset = true;

    // Both stop the offsets being taken from the bodies.
    void SetLinearOffset(Vector2 offset);
    void SetAngularOffset(float degrees);

protected:
    b2Joint* Make(b2World& world, b2Body& connected, b2Body& own, const Frame& frame) override;
};

} // namespace Engine
