/*
 * From the first frame, an endless sequence waits interval seconds, turns a vector of length
 * strength by a random angle and applies it as an impulse.
 */
#include "engine/demo/RandomKicks.h"

#include "engine/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Random.h"

namespace Engine {

void RandomKicks::OnFirstFrame() {
    StartSequence(Kick(), "Kick");
}

Sequence RandomKicks::Kick() {
    while (true) {
        co_await WaitSeconds(interval);
        if (RigidBody* body = Object().GetComponent<RigidBody>()) {
            const float angle = Random::Range(0.0f, 360.0f);
            body->AddForce(Vector2::Rotate({strength, 0.0f}, angle), ForceMode::Impulse);
        }
        // A round without a body still counts.
        ++kicks;
        Runtime::Current().GetReport().Section("kicks") = kicks;
    }
}

} // namespace Engine
