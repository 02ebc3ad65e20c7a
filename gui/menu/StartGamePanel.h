#pragma once

#include "engine/core/Component.h"

namespace GUI {

// A sub-panel of the main menu for one or two players.
class StartGamePanel : public Engine::Component {
public:
    bool TwoPlayersPanel = false;

    // Goes on with the campaign at the level the record holds as current.
    void OnContinueClick();
};

} // namespace GUI
