#include "engine/EngineComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/demo/DemoComponents.h"
#include "engine/physics/PhysicsComponents.h"

namespace Engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
    RegisterPhysicsComponents(registry);
    RegisterDemoComponents(registry);
}

} // namespace Engine
