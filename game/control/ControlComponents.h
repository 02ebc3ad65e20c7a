#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Game {

// Makes the components of human steering and the bots that play a human side known to scene data, each under
// its class name.
void RegisterControlComponents(Engine::ComponentRegistry& registry);

} // namespace Game
