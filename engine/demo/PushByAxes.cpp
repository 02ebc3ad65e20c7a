/*
 * Each physics step adds a force of the two axis values times force, and does nothing without a
 * body or with both axes at zero.
 */
#include "engine/demo/PushByAxes.h"

#include "engine/core/SceneObject.h"
#include "engine/input/InputAxes.h"
#include "engine/physics/RigidBody.h"

namespace Engine {

void PushByAxes::OnPhysicsStep(float) {
    RigidBody* body = Object().GetComponent<RigidBody>();
    const Vector2 axes{InputAxes::Get(horizontalAxis), InputAxes::Get(verticalAxis)};
    if (body && (axes.x != 0.0f || axes.y != 0.0f)) {
        body->AddForce(axes * force);
    }
}

} // namespace Engine
