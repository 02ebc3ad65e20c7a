/*
 * Declares the one call that describes the small screen components.
 */
#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace GUI {

void RegisterSmallScreenComponents(Engine::ComponentRegistry& registry);

} // namespace GUI
