#pragma once

namespace Engine {

class ComponentRegistry;

// Makes the on-screen joystick and the text input field known to scene data, each under its class name.
// A second call changes nothing.
void RegisterInputComponents(ComponentRegistry& registry);

} // namespace Engine
