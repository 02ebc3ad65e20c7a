#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
class SceneObject;
}

namespace Game {

class StickMan;

// A duel cannot stall. Once the running fight has gone stallSeconds without either fighter losing health,
// the arena closes in for good: a caption says so, and every shoveEvery seconds each fighter is thrown at
// the other, a little harder each time, until one of them falls. Two players who never touch their
// controls still see an end.
class SuddenDeath : public Engine::Component {
public:
    // Seconds of running fight (game time: not the countdown, a pause or the end) with no health lost.
    float stallSeconds = 60.0f;
    float shoveEvery = 1.0f;
    // The speed every part of a fighter is given toward the other at the first shove, in world units a
    // second, and what each later shove adds; lift raises it off the floor so a lying body flies too.
    float shoveSpeed = 6.0f;
    float shoveGrowth = 1.0f;
    float shoveLift = 3.0f;
    // Shown from the moment the arena closes in until the fight is over.
    Engine::Handle<Engine::SceneObject> caption;

    bool Closing() const { return closing_; }

    void OnFirstFrame() override;
    void OnPhysicsStep(float stepTime) override;

private:
    float HealthLeft() const;
    void Shove();
    void WriteReport() const;

    float stalled_ = 0.0f;
    float sinceShove_ = 0.0f;
    float lastHealth_ = -1.0f;
    float closedAt_ = -1.0f;
    float fightTime_ = 0.0f;
    int shoves_ = 0;
    bool closing_ = false;
};

} // namespace Game
