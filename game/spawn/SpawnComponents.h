#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Game {

// Makes the fighter spawner and the endless-mode wave spawner known to scene data, each under its class name.
void RegisterSpawnComponents(Engine::ComponentRegistry& registry);

} // namespace Game
