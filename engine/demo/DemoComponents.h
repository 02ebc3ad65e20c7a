/*
 * Declares the call that makes the demo's components known to a registry.
 */
#pragma once

namespace Engine {

class ComponentRegistry;

void RegisterDemoComponents(ComponentRegistry& registry);

} // namespace Engine
