/*
 * Declares the call that makes the boosters panel known to scene data.
 */
#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace GUI {

void RegisterBoosterComponents(Engine::ComponentRegistry& registry);

} // namespace GUI
