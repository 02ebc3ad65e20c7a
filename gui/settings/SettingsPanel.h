#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace GUI {

class Tumbler;

// The settings screen: music, sound, the joystick's side and the comfort switch for shake and flashes.
class SettingsPanel : public Engine::Component {
public:
    Engine::Handle<Tumbler> musicTumbler;
    Engine::Handle<Tumbler> soundTumbler;
    Engine::Handle<Tumbler> joystickTumbler;
    Engine::Handle<Tumbler> effectsTumbler;

    // Writes every switch into the record, also those not touched, saves and closes.
    void OnBackClick();
};

} // namespace GUI
