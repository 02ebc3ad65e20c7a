/*
 * Finds a part's line and joint once at creation, then moves the line's ends every late frame to
 * follow the two jointed parts until the joint is broken.
 */
#include "game/fighter/StickPart.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RelativeJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/LineRenderer.h"

namespace Game {

void StickPart::OnCreate() {
    line = Object().GetComponent<Engine::LineRenderer>();
    joint = FindJoint();
    if (line) {
        // With a root x scale of 2 the line is 0.31 * 2 = 0.62 wide.
        const float width = LineWidth * Object().Root()->LocalScale().x;
        line->startWidth = width;
        line->endWidth = width;
    }
}

// The first kind found wins, in this order; null if the part has none.
Engine::Joint* StickPart::FindJoint() const {
    if (auto* relative = Object().GetComponent<Engine::RelativeJoint>()) {
        return relative;
    }
    if (auto* hinge = Object().GetComponent<Engine::HingeJoint>()) {
        return hinge;
    }
    return Object().GetComponent<Engine::FixedJoint>();
}

void StickPart::OnLateFrame(float /*deltaTime*/) {
    if (!line) {
        return;
    }
    Engine::RigidBody* partner = joint ? joint->connectedBody.Get() : nullptr;
    if (!partner) {
        // Nothing in this class shows the line again, so one frame without a partner hides it for
        // good.
        line->visible = false;
        return;
    }
    line->SetPositions(Object().Position(), partner->Object().Position());
}

void StickPart::Break() {
    if (line) {
        line->visible = false;
    }
    if (joint) {
        joint->SetEnabled(false);
    }
}

} // namespace Game
