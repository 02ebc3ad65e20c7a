#pragma once

#include "engine/core/Component.h"

namespace GUI {

// A button that plays the level again at once.
class Restart : public Engine::Component {
public:
    void RestartLevel();
};

} // namespace GUI
