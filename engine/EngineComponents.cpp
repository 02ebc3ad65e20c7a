/*
 * Hands the registry to one registration function per engine area. Runtime calls it from its
 * constructor with the global registry, so starting another runtime repeats these calls on the
 * same registry.
 */
#include "engine/EngineComponents.h"

#include "engine/audio/AudioComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/demo/DemoComponents.h"
#include "engine/input/InputComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"

namespace Engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
    RegisterPhysicsComponents(registry);
    RegisterRenderComponents(registry);
    RegisterUiComponents(registry);
    RegisterInputComponents(registry);
    RegisterAudioComponents(registry);
    RegisterDemoComponents(registry);
}

} // namespace Engine
