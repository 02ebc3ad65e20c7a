#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <vector>

namespace Engine {

class Collider;
class RigidBody;
class SceneObject;

// One contact between two colliders as the receiving side sees it: the normal points from the
// receiver towards the other collider.
struct Contact {
    Handle<Collider> collider;
    Handle<Collider> otherCollider;
    Handle<SceneObject> otherObject;
    Handle<RigidBody> otherBody;
    std::vector<Vector2> points;
    Vector2 normal;
    // Velocity of the other body relative to the receiver's, at the first contact point.
    Vector2 relativeVelocity;
    bool isTrigger = false;
};

} // namespace Engine
