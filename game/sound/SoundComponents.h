#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Game {

// Makes the components of sound effects and music known to scene data, each under its class name.
void RegisterSoundComponents(Engine::ComponentRegistry& registry);

} // namespace Game
