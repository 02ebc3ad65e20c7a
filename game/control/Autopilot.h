#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <deque>
#include <string>

namespace Engine {
class Scene;
class SceneObject;
} // namespace Engine

namespace Game {

class PlayerController;

// A bot that plays a human side through the same named axes a person steers with: it writes scripted values
// for its player's "Horizontal" and "Vertical" axes, which that player's PlayerController reads like a stick.
// It chases the nearest living enemy fighter (one whose side tag differs), climbs above it and swings the
// steered part at its head, over and over: a wind-up that rises above and behind the head, then a drive
// through it. Like a person it stands on the floor rather than lying on it, stays clear of spikes and keeps
// its head off the ceiling: when the enemy hovers too high to get above, it dives low past it and comes up
// again from the other side, so a fight does not end up pressed against the ceiling.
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
    // A person is slower and less exact than the bot: it acts on what it saw this many seconds of game time
    // ago, and its stick strays by up to this much on each axis. Both zero for the bot itself.
    float reactionDelay = 0.0f;
    float noise = 0.0f;

    // An object kept across scene loads that plays player 1 (or 2) from now on.
    static Autopilot* Enable(Engine::Scene& scene, bool secondPlayer);

    void OnPhysicsStep(float stepTime) override;
    void OnDisable() override;

    // The axis values that move the steered part from `own` toward `aim`, given the part's velocity and the
    // share of upward stick that just holds the fighter in the air.
    static Engine::Vector2 SteerToward(Engine::Vector2 own, Engine::Vector2 velocity, Engine::Vector2 aim,
                                       float hoverLift);

private:
    // The heights the steered part keeps between: standing over the floor, or spikes, below it, and far
    // enough under the ceiling above it for the head. Without a floor or a ceiling that side is open.
    struct Room {
        float lowest;
        float highest;
    };

    PlayerController* Controller() const;
    const Engine::SceneObject* NearestEnemyHead(const PlayerController& own) const;
    Room Measure(const PlayerController& own) const;
    Engine::Vector2 Aim(Engine::Vector2 own, Engine::Vector2 head, const Room& room, float stepTime);
    Engine::Vector2 SwingPoint(Engine::Vector2 own, Engine::Vector2 head) const;
    std::string Axis(const char* direction) const;
    void Write(Engine::Vector2 steering) const;
    // The steering a person would give now: what was worked out reactionDelay ago, strayed by the noise.
    Engine::Vector2 AsAPerson(Engine::Vector2 steering, float stepTime);
    void Clear() const;

    void StartSwing();

    float swingTime_ = 0.0f;
    float swingLength_ = 0.0f;
    // How far this swing reaches, as a share of the usual wind-up and follow-through.
    float reach_ = 1.0f;
    // Time left of the current dive, and the side of the enemy it ends on (+1: right).
    float diveLeft_ = 0.0f;
    float diveSide_ = 1.0f;
    // Steering worked out in the last reactionDelay seconds, oldest first, and the stray of the stick now.
    std::deque<Engine::Vector2> late_;
    Engine::Vector2 stray_;
    float strayLeft_ = 0.0f;
};

} // namespace Game
