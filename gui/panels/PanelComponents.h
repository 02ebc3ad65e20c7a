#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace GUI {

// Makes the panel framework and the style components known to scene data, each under its class name.
void RegisterPanelComponents(Engine::ComponentRegistry& registry);

} // namespace GUI
