#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Game {

// Makes the components of computer-steered fighters known to scene data, each under its class name.
void RegisterAiComponents(Engine::ComponentRegistry& registry);

} // namespace Game
