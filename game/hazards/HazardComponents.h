#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Game {

// Makes the level hazards (circular saws, explosives) known to scene data, each under its class name.
void RegisterHazardComponents(Engine::ComponentRegistry& registry);

} // namespace Game
