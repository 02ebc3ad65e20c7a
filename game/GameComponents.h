#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Game {

// Makes every component of the game known to scene data by its class name.
void RegisterGameComponents(Engine::ComponentRegistry& registry);

} // namespace Game
