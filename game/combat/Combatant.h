#pragma once

#include "engine/core/Component.h"

namespace Engine {
class SceneObject;
}

namespace Game {

class Weapon;

// A fighter as the hit rules and the weapons see it: its side, its health and death, the player who steers
// it, and the hands that take up a weapon. The ragdoll fighter (StickMan) is the one kind.
class Combatant : public Engine::Component {
public:
    // The arm parts that hold weapons, and what a grabbing arm's and the head's names contain.
    static constexpr const char* LeftArmName = "L_Arm";
    static constexpr const char* RightArmName = "R_Arm";
    static constexpr const char* ArmMark = "Arm";
    static constexpr const char* HeadMark = "Head";

    bool enemy = false;
    bool Dead = false;
    float CurHP = 0.0f;

    float curhp() const { return CurHP; }
    bool dead() const { return Dead; }

    // Writing runs the health rule (never below 0, death at 0, the bar follows).
    virtual void SetCurhp(float value) = 0;
    virtual void DropWeapons() = 0;
    // Records a grabbed weapon in the slot of the hand named exactly LeftArmName or RightArmName.
    virtual void PickUp(Weapon* weapon, Engine::SceneObject& Arm) = 0;
    // 1 or 2 while a person steers it, 0 for the computer's fighter.
    virtual int PlayerNumber() const = 0;
};

} // namespace Game
