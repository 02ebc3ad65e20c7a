/*
 * Registers the demo's components under the names that scene data gives as "type", with the fields
 * it may set.
 */
#include "engine/demo/DemoComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/demo/ContactBurst.h"
#include "engine/demo/ContactCounter.h"
#include "engine/demo/PushByAxes.h"
#include "engine/demo/RandomKicks.h"
#include "engine/render/ParticleSystem.h"

namespace Engine {

void RegisterDemoComponents(ComponentRegistry& registry) {
    // No fields are described, so an entry that sets one is refused by the scene loader.
    registry.Describe<ContactCounter>("ContactCounter");
    registry.Describe<ContactBurst>("ContactBurst")
        .Field("effect", &ContactBurst::effect)
        .Field("minimumSpeed", &ContactBurst::minimumSpeed);
    registry.Describe<PushByAxes>("PushByAxes")
        .Field("horizontalAxis", &PushByAxes::horizontalAxis)
        .Field("verticalAxis", &PushByAxes::verticalAxis)
        .Field("force", &PushByAxes::force);
    // The kicks count is not described, so scene data can't set it.
    registry.Describe<RandomKicks>("RandomKicks")
        .Field("interval", &RandomKicks::interval)
        .Field("strength", &RandomKicks::strength);
}

} // namespace Engine
