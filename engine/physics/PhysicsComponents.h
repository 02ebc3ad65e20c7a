#pragma once

namespace Engine {

class ComponentRegistry;

// Makes the physics components and their fields known to scene data, each under its class name.
// Must run before anything asks the registry for these types; a second call changes nothing.
void RegisterPhysicsComponents(ComponentRegistry& registry);

} // namespace Engine
