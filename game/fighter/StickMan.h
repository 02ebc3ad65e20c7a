#pragma once

#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "game/combat/Combatant.h"
#include "game/combat/FightScale.h"

#include <vector>

namespace Engine {
class SceneObject;
}

namespace Game {

class HealthBar;
class Steering;
class Weapon;

// The root of one ragdoll fighter: its health and death, its tint, and the weapons in its two hands. On death
// the body breaks apart, lies in the level for a while and is removed; the level flow then decides the fight.
class StickMan : public Combatant {
public:
    // How long the broken body lies in the level, in seconds of game time, unless its death decided the
    // fight.
    static constexpr float RemoveDelay = 5.0f;

    float maxHP = 100.0f;
    Engine::Handle<HealthBar> _hpIndicator;
    Engine::Color colorOnDark;
    Engine::Color colorOnWhite;
    bool colorizeHead = false;
    bool colorizeBody = false;
    Engine::Handle<Weapon> L_Weapon;
    Engine::Handle<Weapon> R_Weapon;
    bool spawned = false;
    Engine::Color colorizeColor{0.0f, 0.0f, 0.0f, 0.0f};
    std::vector<Engine::Handle<Engine::Component>> childrens;
    // Size of the push that throws a broken limb away from the body's centre on death; the fighter templates
    // size it to their parts, so the knock-out lies in view.
    float deathImpulse = FightScale::DeathImpulse;

    // Physics steps this fighter was steered by a person (its controller on), and of those the steps its head
    // was above its hips.
    int steeredSteps = 0;
    int uprightSteps = 0;

    // Property curhp (read as curhp()): writing runs the health rule (never below 0, death at 0, the bar
    // follows).
    void SetCurhp(float value) override;
    // Property dead (read as dead()): writing true runs the death sequence.
    void SetDead(bool value);

    // Lowers health by damage, then lets go of both weapons.
    void Hit(float damage);
    // The death sequence: parts go inert, breakable joints come apart, weapons fall free, the body is removed
    // later and the level checks for a winner.
    void DestroyMan();
    // Records a grabbed weapon in the slot of the hand named exactly "L_Arm" or "R_Arm".
    void PickUp(Weapon* weapon, Engine::SceneObject& Arm) override;
    void DropWeapons() override;
    // The number of the person whose steering is among its parts, 0 when the computer steers it.
    int PlayerNumber() const override;
    // Hands the fighter back to the object pool.
    void Despawn();
    // Takes another tint for the whole fighter, as its creation gave it; before the first frame, so the bar
    // and the hit flash take it too.
    void Recolor(const Engine::Color& color);
    // The tint of the style now chosen (the menu's fighters change with it; a fight's keep theirs).
    Engine::Color StyleColor() const;
    // The part named as the head that has a body, found once when the fighter is made; none without one.
    const Engine::SceneObject* Head() const { return head_.Get(); }
    // The physics watchdog could not put this ragdoll back together: the fighter dies of it.
    void OnRagdollFault() { SetDead(true); }

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnPhysicsStep(float stepTime) override;

private:
    void CollectChildren();
    void Prepare(Engine::Component& component);
    bool Tinted(const Engine::SceneObject& part) const;
    void Tint(Engine::Component& component) const;
    void Break(Engine::Component& component);
    void IgnoreHeldWeapons(Engine::Component& component) const;
    void ThrowOutward(Engine::SceneObject& part) const;

    bool brokenApart_ = false;
    int collisionGroup_ = 0;
    Engine::Handle<Engine::SceneObject> head_;
    // The person's steering, when a person steers this fighter.
    Engine::Handle<Steering> controller_;
};

} // namespace Game
