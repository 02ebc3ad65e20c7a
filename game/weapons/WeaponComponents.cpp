/*
 * Describes the weapon components to the engine's registry, so scene data can set their fields by
 * name.
 */
#include "game/weapons/WeaponComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "game/weapons/StartingWeapon.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponSwing.h"

namespace Game {

void RegisterWeaponComponents(Engine::ComponentRegistry& registry) {
    // Only the settings are listed; held state, lying time and ignored shapes are kept by Weapon
    // itself as it runs.
    registry.Describe<Weapon>("Weapon")
        .Field("Pos", &Weapon::Pos)
        .Field("Anchor", &Weapon::Anchor)
        .Field("composite", &Weapon::composite);
    registry.Describe<StartingWeapon>("StartingWeapon")
        .Field("weaponTemplate", &StartingWeapon::weaponTemplate)
        .Field("leftHand", &StartingWeapon::leftHand);
    // Unlike the other fields, swingSpeed is given with a range, from 0 to MaxSwingSpeed.
    registry.Describe<WeaponSwing>("WeaponSwing")
        .Field("swingSpeed", &WeaponSwing::swingSpeed, {0.0f, WeaponSwing::MaxSwingSpeed});
}

} // namespace Game
