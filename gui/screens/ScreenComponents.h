/*
 * Declares the function that enters the in-level screen components into a component registry.
 */
#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace GUI {

void RegisterScreenComponents(Engine::ComponentRegistry& registry);

} // namespace GUI
