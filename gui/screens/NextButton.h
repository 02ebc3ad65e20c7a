#pragma once

#include "engine/core/Component.h"

namespace GUI {

// A button that goes on to the next campaign level at once, or to the level list after the last one.
class NextButton : public Engine::Component {
public:
    void LoadNextLevel();
};

} // namespace GUI
