#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Game {

// Makes the components of the battle camera known to scene data, each under its class name.
void RegisterCameraComponents(Engine::ComponentRegistry& registry);

} // namespace Game
