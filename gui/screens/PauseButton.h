#pragma once

#include "engine/core/Component.h"

namespace GUI {

// The pause button of a fight screen; the back key (Escape on a keyboard) does the same.
class PauseButton : public Engine::Component {
public:
    // Pausing a paused or finished fight does nothing, so a second press never loses the time scale of the
    // first.
    void Pause();

    // Tests the back key.
    void OnFrame(float deltaTime) override;
};

} // namespace GUI
