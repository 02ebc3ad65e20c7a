#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace GUI {

class UIPanel;

// The main menu's screen: opens the sub-panels, reopens the one a fight came back for, and lets the back key
// close the panel on top before it asks the exit question.
class MainMenu : public Engine::Component {
public:
    Engine::Handle<UIPanel> _1PlayerPanel;
    Engine::Handle<UIPanel> _2PlayersPanel;
    Engine::Handle<UIPanel> multiplayerPanel;
    Engine::Handle<UIPanel> optionsPanel;
    Engine::Handle<UIPanel> stylePanel;
    Engine::Handle<UIPanel> levelSelectPanel;
    Engine::Handle<UIPanel> exitPanel;

    void _1PlayerClick();
    void _2PlayerClick();
    void OnMultiplayerClick();
    void optionsPanelClick();
    void stylePanelClick();
    void ExitClick();

    void OnFirstFrame() override;
    void OnFrame(float deltaTime) override;

    // What the back key does: the panel drawn on top goes the way its own back button takes it; on the bare
    // menu the exit question opens.
    void Back();

private:
    static void Open(UIPanel* panel);
};

} // namespace GUI
