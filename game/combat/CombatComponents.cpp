/*
 * Describes DamageDealer and DamageReceiver to the component registry, pairing each listed member
 * with the name scene data uses for it.
 */
#include "game/combat/CombatComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "game/combat/DamageDealer.h"
#include "game/combat/DamageReceiver.h"

namespace Game {

void RegisterCombatComponents(Engine::ComponentRegistry& registry) {
    // The strings are keys, separate from the members they point to: renaming a member can leave
    // its key alone, while changing a key cuts off scene data that still uses the old one.
    registry.Describe<DamageDealer>("DamageDealer")
        .Field("damager_type", &DamageDealer::damager_type)
        .Field("hitPower", &DamageDealer::hitPower)
        .Field("hitParticlesTemplate", &DamageDealer::hitParticlesTemplate)
        .Field("bloodParticlesTemplate", &DamageDealer::bloodParticlesTemplate)
        .Field("hitTextTemplate", &DamageDealer::hitTextTemplate)
        .Field("active", &DamageDealer::active)
        .Field("silent", &DamageDealer::silent)
        .Field("force", &DamageDealer::force)
        .Field("maxKnockSpeed", &DamageDealer::maxKnockSpeed)
        .Field("damage_koefs", &DamageDealer::damage_koefs)
        .Field("parts_hits", &DamageDealer::parts_hits)
        .Field("parts_names", &DamageDealer::parts_names);
    // The key "active" appears under both types, each time bound to that type's own member.
    registry.Describe<DamageReceiver>("DamageReceiver")
        .Field("active", &DamageReceiver::active)
        .Field("onlyForSteelArms", &DamageReceiver::onlyForSteelArms)
        .Field("body_part", &DamageReceiver::body_part);
}

} // namespace Game
