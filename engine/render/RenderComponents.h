#pragma once

namespace Engine {

class ComponentRegistry;

// Makes the camera, sprites, lines and particle effects known to scene data, each under its class name.
// Must run before anything asks the registry for these types; a second call changes nothing.
void RegisterRenderComponents(ComponentRegistry& registry);

} // namespace Engine
