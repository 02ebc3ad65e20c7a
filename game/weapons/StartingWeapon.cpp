/*
 * Arms a fighter that is already in the level: on the first frame the component passes its
 * template to PutWeaponInHand, which finds the arm, makes a copy and lets Weapon::TakeHold attach
 * it. An unset template leaves the fighter as it is.
 */
#include "game/weapons/StartingWeapon.h"

#include "engine/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "game/combat/Combatant.h"
#include "game/weapons/Weapon.h"

namespace Game {

using Engine::SceneObject;

namespace {

// Checks the object itself, then each child's whole subtree in turn, and stops at the first exact
// name match.
SceneObject* FindHand(SceneObject& object, const std::string& name) {
    if (object.Name() == name) {
        return &object;
    }
    for (SceneObject* child : object.Children()) {
        if (SceneObject* found = FindHand(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

Weapon* PutWeaponInHand(SceneObject& fighter, const SceneObject& weaponTemplate, bool leftHand) {
    // Searching from the root lets the caller pass any object of the fighter's tree. The arm comes
    // before the copy, so a missing hand leaves nothing to remove.
    SceneObject* arm = FindHand(*fighter.Root(), leftHand ? Combatant::LeftArmName : Combatant::RightArmName);
    if (!arm) {
        Engine::Log::Warning("Fighter \"" + fighter.Root()->Name() + "\" has no part \"" +
                             (leftHand ? Combatant::LeftArmName : Combatant::RightArmName) + "\" to hold \"" +
                             weaponTemplate.Name() + "\"");
        return nullptr;
    }
    SceneObject* copy = Engine::Runtime::Current().Instantiate(weaponTemplate);
    Weapon* weapon = copy->GetComponent<Weapon>();
    if (!weapon) {
        Engine::Log::Error("\"" + weaponTemplate.Name() + "\" is not a weapon; the copy is removed");
        copy->GetScene()->Remove(copy);
        return nullptr;
    }
    weapon->TakeHold(*arm);
    return weapon;
}

void StartingWeapon::OnFirstFrame() {
    if (const SceneObject* original = weaponTemplate.Get()) {
        PutWeaponInHand(Object(), *original, leftHand);
    }
}

} // namespace Game
