/*
 * Describes the boosters panel to the registry: the particle and weapon templates as fields, and
 * the three click handlers as operations.
 */
#include "gui/boosters/BoosterComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/combat/DamageDealer.h"
#include "game/control/PlayerController.h"
#include "game/fighter/StickMan.h"
#include "gui/boosters/BoostersPanel.h"

namespace GUI {

void RegisterBoosterComponents(Engine::ComponentRegistry& registry) {
    // The strings are the names scene data uses, so they must keep matching it even when a C++
    // member is renamed.
    registry.Describe<BoostersPanel>("BoostersPanel")
        .Field("healParticlesTemplate", &BoostersPanel::healParticlesTemplate)
        .Field("powerParticlesTemplate", &BoostersPanel::powerParticlesTemplate)
        .Field("weaponTemplates", &BoostersPanel::weaponTemplates)
        .Operation("onHealClick", &BoostersPanel::onHealClick)
        .Operation("onWeaponClick", &BoostersPanel::onWeaponClick)
        .Operation("onPowerUpClick", &BoostersPanel::onPowerUpClick);
}

} // namespace GUI
