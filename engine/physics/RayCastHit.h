#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace Engine {

class Collider;
class SceneObject;

// Where a ray first met a collider.
struct RayCastHit {
    Handle<Collider> collider;
    Handle<SceneObject> object;
    Vector2 point;
    // Points out of the collider, back towards the ray's origin.
    Vector2 normal;
    float distance = 0.0f;
};

} // namespace Engine
