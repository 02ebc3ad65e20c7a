/*
 * Ties the text names used in scene data to C++ types, member pointers and methods, all in one
 * call that fills the registry passed in. Fields are values or handles to set, while operations
 * are methods that can be called by name. The strings are the contract with the data, so renaming
 * a member here must leave its string alone.
 */
#include "game/fighter/FighterComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "game/fighter/FighterTuning.h"
#include "game/fighter/HealthBar.h"
#include "game/fighter/Steering.h"
#include "game/fighter/StickMan.h"
#include "game/fighter/StickPart.h"
#include "game/pool/SimplePool.h"
#include "game/weapons/Weapon.h"

namespace Game {

void RegisterFighterComponents(Engine::ComponentRegistry& registry) {
    // The faces a fighter is reached through, named as the data errors name them.
    registry.Describe<Combatant>("Combatant").Field("enemy", &Combatant::enemy);
    registry.Describe<HealthBar>("HealthBar");
    // Steering has pure virtual methods, so no object is exactly this type; its two forces are
    // described once, on the base members.
    registry.Describe<Steering>("Steering")
        .Field("liftForce", &Steering::liftForce)
        .Field("moveForce", &Steering::moveForce);
    // Combatant is given as the base, and enemy is described there instead of in this list. State
    // the fighter works out itself, such as colorizeColor and steeredSteps, is left out.
    registry.Describe<StickMan, Combatant>("StickMan")
        .Field("maxHP", &StickMan::maxHP)
        .Field("_hpIndicator", &StickMan::_hpIndicator)
        .Field("colorOnDark", &StickMan::colorOnDark)
        .Field("colorOnWhite", &StickMan::colorOnWhite)
        .Field("colorizeHead", &StickMan::colorizeHead)
        .Field("colorizeBody", &StickMan::colorizeBody)
        .Field("L_Weapon", &StickMan::L_Weapon)
        .Field("R_Weapon", &StickMan::R_Weapon)
        .Field("spawned", &StickMan::spawned)
        .Field("deathImpulse", &StickMan::deathImpulse)
        .Operation("DestroyMan", &StickMan::DestroyMan)
        .Operation("DropWeapons", &StickMan::DropWeapons)
        .Operation("Despawn", &StickMan::Despawn)
        .Operation("OnRagdollFault", &StickMan::OnRagdollFault);
    registry.Describe<FighterTuning>("FighterTuning")
        .Field("hitPower", &FighterTuning::hitPower)
        .Field("liftForce", &FighterTuning::liftForce)
        .Field("moveForce", &FighterTuning::moveForce);
    registry.Describe<StickPart>("StickPart").Field("breakJointOnDeath", &StickPart::breakJointOnDeath);
    registry.Describe<SimplePool::PoolMember>("PoolMember");
}

} // namespace Game
