#include "engine/demo/DemoComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/demo/ContactCounter.h"
#include "engine/demo/RandomKicks.h"

namespace Engine {

void RegisterDemoComponents(ComponentRegistry& registry) {
    registry.Describe<ContactCounter>("ContactCounter");
    registry.Describe<RandomKicks>("RandomKicks")
        .Field("interval", &RandomKicks::interval)
        .Field("strength", &RandomKicks::strength);
}

} // namespace Engine
