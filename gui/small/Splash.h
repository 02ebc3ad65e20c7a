#pragma once

#include "engine/core/Component.h"

namespace GUI {

// The first scene's hand-over: the main menu is loaded as soon as the splash has drawn once.
class Splash : public Engine::Component {
public:
    void OnFirstFrame() override;
};

} // namespace GUI
