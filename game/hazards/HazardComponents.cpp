/*
 * Binds names in scene data to the settings of the two hazard classes. What a hazard works out
 * while running, such as the saw's curDistance or the explosive's hitPoint, is given no name here.
 */
#include "game/hazards/HazardComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "game/hazards/CircularSaw.h"
#include "game/hazards/Explosive.h"

namespace Game {

void RegisterHazardComponents(Engine::ComponentRegistry& registry) {
    // A saw without selfActive does not start its own travel, so Activate and Deactivate are bound
    // by name too.
    registry.Describe<CircularSaw>("CircularSaw")
        .Field("endPosition", &CircularSaw::endPosition)
        .Field("speed", &CircularSaw::speed)
        .Field("rotationSpeed", &CircularSaw::rotationSpeed)
        .Field("clockwise", &CircularSaw::clockwise)
        .Field("selfActive", &CircularSaw::selfActive)
        .Field("moving", &CircularSaw::moving)
        .Field("returning", &CircularSaw::returning)
        .Operation("Activate", &CircularSaw::Activate)
        .Operation("Deactivate", &CircularSaw::Deactivate);
    registry.Describe<Explosive>("Explosive")
        .Field("explosionPower", &Explosive::explosionPower)
        .Field("explosionRadius", &Explosive::explosionRadius)
        .Field("bloodParticlesTemplate", &Explosive::bloodParticlesTemplate)
        .Field("explosionTemplate", &Explosive::explosionTemplate)
        .Field("rootTag", &Explosive::rootTag);
}

} // namespace Game
