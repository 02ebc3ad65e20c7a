#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace GUI {

class UIPanel;

// A sub-panel of the main menu for one or two players: the campaign, its level list, endless and PvP.
class StartGamePanel : public Engine::Component {
public:
    Engine::Handle<UIPanel> LevelSelectPanel;
    Engine::Handle<UIPanel> SelectorPanel;
    bool TwoPlayersPanel = false;

    // Goes on with the campaign at the level the record holds as current.
    void OnContinueClick();
    void OnLevelSelectClick();
    void OnEndlessModeClick();
    void OnPvPClick();
    void OnBackClick();

    // A new visit starts with the first hero and empty hands.
    void OnFirstFrame() override;
};

} // namespace GUI
