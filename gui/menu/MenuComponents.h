/*
 * Declares the call that registers the menu's components by name.
 */
#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace GUI {

void RegisterMenuComponents(Engine::ComponentRegistry& registry);

} // namespace GUI
