#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
class Joint;
class LineRenderer;
} // namespace Engine

namespace Game {

// One body part of a fighter: draws its limb line from the part to the body it is jointed to, and says
// whether that joint comes apart when the fighter dies.
class StickPart : public Engine::Component {
public:
    // Limb lines are this wide at a fighter scale of 1.
    static constexpr float LineWidth = 0.31f;

    bool breakJointOnDeath = true;
    Engine::Handle<Engine::LineRenderer> line;
    Engine::Handle<Engine::Joint> joint;

    // Hides the limb line for good and switches the joint off.
    void Break();

    void OnCreate() override;
    void OnLateFrame(float deltaTime) override;

private:
    Engine::Joint* FindJoint() const;
};

} // namespace Game
