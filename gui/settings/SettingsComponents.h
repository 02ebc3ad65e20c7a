/*
 * Declares the function that enters the settings components into a component registry.
 */
#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace GUI {

void RegisterSettingsComponents(Engine::ComponentRegistry& registry);

} // namespace GUI
