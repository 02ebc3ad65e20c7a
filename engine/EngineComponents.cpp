#include "engine/EngineComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/demo/DemoComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"

namespace Engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
    RegisterPhysicsComponents(registry);
    RegisterRenderComponents(registry);
    RegisterUiComponents(registry);
    RegisterDemoComponents(registry);
}

} // namespace Engine
