#pragma once

#include "engine/core/Component.h"

#include <string>

namespace Engine {

// Pushes its body along two named input axes every physics step: the demo's joystick-driven figure.
class PushByAxes : public Component {
public:
    std::string horizontalAxis = "P1Horizontal";
    std::string verticalAxis = "P1Vertical";
    float force = 60.0f;

    void OnPhysicsStep(float stepTime) override;
};

} // namespace Engine
