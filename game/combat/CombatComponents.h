#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Game {

// Makes the components of damage dealing, receiving and the hit effects known to scene data, each under its
// class name.
void RegisterCombatComponents(Engine::ComponentRegistry& registry);

} // namespace Game
