#include "game/hazards/CircularSaw.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"

#include <utility>

namespace Game {

void CircularSaw::OnFirstFrame() {
    body = Object().GetComponent<Engine::RigidBody>();
    if (!body) {
        Engine::Log::Warning("CircularSaw on \"" + Object().Name() + "\" has no RigidBody; it stands still");
    }
    startPosition = CurrentLocalPosition();
    curDistance = DistanceToEnd();
    rotationDirection = clockwise ? -1.0f : 1.0f;
    if (selfActive) {
        Activate();
    }
}

// The spin is the body's angular velocity, so it advances with the physics steps of scaled game time: it
// stops while the game is paused and slows down with it.
void CircularSaw::OnFrame(float /*deltaTime*/) {
    if (selfActive && !active) {
        Activate();
    }
    if (body) {
        body->SetAngularVelocity(rotationSpeed * rotationDirection);
    }
}

void CircularSaw::Activate() {
    if (selfActive && active) {
        Deactivate();
        return;
    }
    if (!moving) {
        return;
    }
    direction = endPosition - startPosition;
    // A second travel beside the first would keep the old direction past a swapped end and never arrive.
    StopSequence(MoveSequence);
    StartSequence(Move(), MoveSequence);
}

void CircularSaw::Deactivate() {
    StopSequence(MoveSequence);
    if (body) {
        body->SetVelocity({});
    }
    active = false;
}

Engine::Sequence CircularSaw::Move() {
    while (curDistance > ArrivalDistance && !IsPastEnd()) {
        active = true;
        if (body) {
            body->SetVelocity(ToWorld(direction * speed));
        }
        curDistance = DistanceToEnd();
        co_await Engine::WaitSeconds(MeasureInterval);
    }
    Arrive();
}

void CircularSaw::Arrive() {
    if (body) {
        body->SetVelocity({});
    }
    active = false;
    if (returning) {
        std::swap(startPosition, endPosition);
        curDistance = DistanceToEnd();
    }
}

// Where the body really is, not where the frame draws it between two steps.
Engine::Vector2 CircularSaw::CurrentLocalPosition() const {
    if (!body) {
        return Object().LocalPosition();
    }
    const Engine::SceneObject* parent = Object().Parent();
    return parent ? parent->InverseTransformPoint(body->Position()) : body->Position();
}

// A saw fast enough to cross the whole arrival zone between two measurements would never find itself in it.
bool CircularSaw::IsPastEnd() const {
    return Engine::Vector2::Dot(endPosition - CurrentLocalPosition(), direction * speed) < 0.0f;
}

float CircularSaw::DistanceToEnd() const {
    return Engine::Vector2::Distance(CurrentLocalPosition(), endPosition);
}

Engine::Vector2 CircularSaw::ToWorld(Engine::Vector2 localVector) const {
    const Engine::SceneObject* parent = Object().Parent();
    return parent ? parent->TransformPoint(localVector) - parent->TransformPoint({}) : localVector;
}

} // namespace Game
