#pragma once

namespace Engine {

class ComponentRegistry;

// Makes every component of the engine known to scene data by its class name.
void RegisterEngineComponents(ComponentRegistry& registry);

} // namespace Engine
