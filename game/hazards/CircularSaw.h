#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"

namespace Engine {
class RigidBody;
}

namespace Game {

// A level hazard that spins all the time and may travel in a straight line to an end point, once or back and
// forth. Saws that move by themselves start on their own; others wait for something in the level to call
// Activate. Cutting is the work of the DamageDealer beside it; this only drives the body.
// Positions are in the coordinates of the saw's parent, like its local position.
class CircularSaw : public Engine::Component {
public:
    // A travel ends once the saw is this close to its end point.
    static constexpr float ArrivalDistance = 0.5f;
    // How often a travelling saw measures what is left of its way, in seconds of game time.
    static constexpr float MeasureInterval = 0.02f;
    static constexpr const char* MoveSequence = "Move";

    Engine::Vector2 endPosition;
    // The velocity is the whole travel vector times this: at 1 any path takes about one second.
    float speed = 1.0f;
    // Degrees per second.
    float rotationSpeed = 10.0f;
    bool clockwise = true;
    bool selfActive = false;
    bool moving = true;
    // At the end of a travel start and end swap, so the next travel goes back.
    bool returning = false;
    Engine::Vector2 startPosition;
    Engine::Vector2 direction;
    float curDistance = 0.0f;
    float rotationDirection = -1.0f;
    bool active = false;
    Engine::Handle<Engine::RigidBody> body;

    // Starts a travel toward the current end point, or stops the running travel of a self-active saw.
    void Activate();
    // Stops the travel at once.
    void Deactivate();

    void OnFirstFrame() override;
    void OnFrame(float deltaTime) override;

private:
    Engine::Sequence Move();
    void Arrive();
    Engine::Vector2 CurrentLocalPosition() const;
    float DistanceToEnd() const;
    bool IsPastEnd() const;
    // A travel vector in the parent's coordinates as a world velocity, so a turned or scaled parent keeps
    // the saw on its path.
    Engine::Vector2 ToWorld(Engine::Vector2 localVector) const;
};

} // namespace Game
