#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace GUI {

// Makes the text store, the localised labels and the language button known to scene data.
void RegisterLocaleComponents(Engine::ComponentRegistry& registry);

} // namespace GUI
