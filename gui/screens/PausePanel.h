#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
class SceneObject;
}

namespace GUI {

class UIPanel;

// The content of the pause screen: resume, restart, back to the menus, exit. The campaign offers the level
// list, the other modes the main menu.
class PausePanel : public Engine::Component {
public:
    Engine::Handle<UIPanel> exitPanel;
    Engine::Handle<Engine::SceneObject> selectLevelButton;
    Engine::Handle<Engine::SceneObject> toMenuButton;
    // The panel on the parent of this content, closed by Resume.
    Engine::Handle<UIPanel> parentPanel;

    void Resume();
    void Restart();
    void ToMenu();
    void SelectLevel();
    void GoToMenu();
    void RestartLevel();
    void Exit();

    // Each time the screen opens, before it is drawn, so the two menu buttons never show together.
    void OnEnable() override;

private:
    // One way out: a second press while the first one waits would load twice.
    bool Leave();

    bool leaving_ = false;
};

} // namespace GUI
