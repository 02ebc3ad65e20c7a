#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>

namespace Engine {
class Scene;
class SceneObject;
} // namespace Engine

namespace Game {

class PlayerController;

// A bot that plays a human side through the same named axes a person steers with: it writes scripted values
// for its player's "Horizontal" and "Vertical" axes, which that player's PlayerController reads like a stick.
// It chases the nearest living enemy fighter (one whose side tag differs) and swings the steered part at that
// fighter's head, over and over: a wind-up that rises above and behind the head, then a drive through it.
// Its physics step must run before the controllers' to steer the same step, so it is made before the scene.
class Autopilot : public Engine::Component {
public:
    bool secondPlayer = false;
    // Within this distance of the enemy's head (world units) the bot swings; farther it closes in.
    float strikeRange = 3.5f;
    // Seconds of one wind-up and strike, on average.
    float swingPeriod = 1.2f;
    // Share of the period spent winding up.
    float windUpShare = 0.4f;

    // An object kept across scene loads that plays player 1 (or 2) from now on.
    static Autopilot* Enable(Engine::Scene& scene, bool secondPlayer);

    void OnPhysicsStep(float stepTime) override;
    void OnDisable() override;

    // The axis values that move the steered part from `own` toward `aim`, given the part's velocity.
    static Engine::Vector2 SteerToward(Engine::Vector2 own, Engine::Vector2 velocity, Engine::Vector2 aim);

private:
    PlayerController* Controller() const;
    const Engine::SceneObject* NearestEnemyHead(const PlayerController& own) const;
    Engine::Vector2 AimAt(Engine::Vector2 own, Engine::Vector2 head) const;
    std::string Axis(const char* direction) const;
    void Write(Engine::Vector2 steering) const;
    void Clear() const;

    void StartSwing();

    float swingTime_ = 0.0f;
    float swingLength_ = 0.0f;
    // How far this swing reaches, as a share of the usual wind-up and follow-through.
    float reach_ = 1.0f;
};

} // namespace Game
