#pragma once

namespace Engine {

class ComponentRegistry;

// Makes the canvas, rect transforms, texts, images, buttons, scroll views and layouts known to scene
// data, each under its class name. A second call changes nothing.
void RegisterUiComponents(ComponentRegistry& registry);

} // namespace Engine
