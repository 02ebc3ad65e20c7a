#pragma once

#include "engine/core/Component.h"

namespace GUI {

// The exit question; its confirm button saves the record and leaves the game.
class ExitPanel : public Engine::Component {
public:
    void Exit();
};

} // namespace GUI
