#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/fighter/Steering.h"

namespace Engine {
class RigidBody;
class SceneObject;
} // namespace Engine

namespace Game {

class FightState;
class StickMan;

// Steers a computer fighter by pushing one of its parts like a joystick would: it chases the last living
// human player, lifts itself toward a point above that player, holds back when the player is straight above,
// goes for a weapon lying near while it has a free hand, fights at its weapon's reach while it holds one,
// sweeps its legs over the player's head while it holds none, rises beside a player hanging high instead of
// waiting under it, and veers away from spikes ahead of it. Running into a still body is no way to win or
// lose.
class EnemyAI : public Steering {
public:
    Engine::Handle<Engine::SceneObject> playerTarget;
    Engine::Handle<Engine::RigidBody> body;
    float hAxis = 0.0f;
    float vAxis = 0.0f;
    Engine::Vector2 upForce;
    Engine::Vector2 sideForce;
    Engine::Handle<StickMan> stickMan;
    bool SpikesOnLevel = false;
    Engine::Vector2 WeaponPos;

    // Looks for the nearest lying weapon and records its position; false when there is none or both hands are
    // full.
    bool FindWeapons();
    // Steers toward the recorded weapon when it lies near.
    void PickupWeapon();
    // The spike probe: a sequence that looks ahead along the body's motion while the fighter lives.
    Engine::Sequence AvoidSpikes();

    // The fighter this steers: kept by the first frame, or by the first ask before it. The camera and the
    // level ask every frame, also while a slow motion holds the controller off before its first frame.
    StickMan* Fighter();
    int PlayerNumber() const override { return 0; }
    bool InputApplied() const override { return true; }
    // A dead fighter's steering stays off for good.
    void OnFighterDown() override { SetEnabled(false); }

    void OnFirstFrame() override;
    void OnPhysicsStep(float stepTime) override;

private:
    void ChooseTarget(const FightState& fight);
    void Chase(Engine::Vector2 own, Engine::Vector2 target, float stepTime);
    bool Armed() const;
    // With a weapon in hand near the player: passes back and forth over it so the weapon strikes first.
    void SwingWeapon(Engine::Vector2 own, Engine::Vector2 target);
    // Empty-handed near the player: passes back and forth over the player's head so the legs strike it.
    void Brawl(Engine::Vector2 own, Engine::SceneObject& target);
    float RoomAbove(Engine::Vector2 point) const;
    void ProbeForSpikes();
    void VeerFromSpikes();

    // Steering away from spikes found by the last probe, and how strongly (0 to 1); cleared by each probe.
    Engine::Vector2 spikeAway_;
    float spikeUrgency_ = 0.0f;
    // The side of the player an armed AI is passing over to (+1: right); 0 before its first pass.
    float passSide_ = 0.0f;
    // The same for an empty-handed AI, and how far beyond the head this pass goes.
    float brawlSide_ = 0.0f;
    float brawlReach_ = 0.0f;
    // Seconds the player has hung straight overhead.
    float overheadTime_ = 0.0f;
};

} // namespace Game
