#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace GUI {

class Tumbler;

// The settings screen: music, sound, the joystick's side and the comfort switches for shake and flashes and
// for slow motion.
class SettingsPanel : public Engine::Component {
public:
    Engine::Handle<Tumbler> musicTumbler;
    Engine::Handle<Tumbler> soundTumbler;
    Engine::Handle<Tumbler> joystickTumbler;
    Engine::Handle<Tumbler> effectsTumbler;
    Engine::Handle<Tumbler> slowMotionTumbler;

    // Writes every switch into the record, also those not touched, saves and closes.
    void OnBackClick();
};

} // namespace GUI
