#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Game {

// Makes the components of the in-level HUD known to scene data, each under its class name.
void RegisterHudComponents(Engine::ComponentRegistry& registry);

} // namespace Game
