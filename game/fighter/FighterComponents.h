#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Game {

// Makes the components of the ragdoll fighters and their health known to scene data, each under its class
// name.
void RegisterFighterComponents(Engine::ComponentRegistry& registry);

} // namespace Game
