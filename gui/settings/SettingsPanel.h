#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace GUI {

class Tumbler;

// The settings screen: music, sound and the joystick's side.
class SettingsPanel : public Engine::Component {
public:
    Engine::Handle<Tumbler> musicTumbler;
    Engine::Handle<Tumbler> soundTumbler;
    Engine::Handle<Tumbler> joystickTumbler;

    // Writes all three into the record, also those not touched, saves and closes.
    void OnBackClick();
};

} // namespace GUI
