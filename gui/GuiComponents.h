#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace GUI {

// Makes the panels, menus and small screens known to scene data, each under its class name.
void RegisterGuiComponents(Engine::ComponentRegistry& registry);

} // namespace GUI
