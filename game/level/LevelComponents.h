#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Game {

// Makes the components of the flow of one fight scene known to scene data, each under its class name.
void RegisterLevelComponents(Engine::ComponentRegistry& registry);

} // namespace Game
