/*
 * Declares the function that registers the background and text colour components.
 */
#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Game {

void RegisterStyleComponents(Engine::ComponentRegistry& registry);

} // namespace Game
