#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Game {

// Makes the components of pick-up weapons known to scene data, each under its class name.
void RegisterWeaponComponents(Engine::ComponentRegistry& registry);

} // namespace Game
