#pragma once

namespace Engine {

class ComponentRegistry;

// Makes the audio outputs and their fields known to scene data, each under its class name.
// A second call changes nothing.
void RegisterAudioComponents(ComponentRegistry& registry);

} // namespace Engine
