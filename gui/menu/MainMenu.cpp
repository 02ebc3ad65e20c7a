#include "gui/menu/MainMenu.h"

#include "engine/core/Assert.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "game/level/AdRequests.h"
#include "game/progress/GameData.h"
#include "gui/menu/LevelPicture.h"
#include "gui/menu/StartGamePanel.h"
#include "gui/panels/UIPanel.h"
#include "gui/screens/ScreenFlow.h"

#include <vector>

namespace GUI {

void MainMenu::Open(UIPanel* panel) {
    if (panel) {
        panel->Show();
    }
}

void MainMenu::_1PlayerClick() {
    Game::AdRequests::BetweenScreens();
    ScreenFlow::Click();
    Open(_1PlayerPanel.Get());
}

void MainMenu::_2PlayerClick() {
    Game::AdRequests::BetweenScreens();
    ScreenFlow::Click();
    Open(_2PlayersPanel.Get());
}

void MainMenu::OnMultiplayerClick() {
    Game::AdRequests::BetweenScreens();
    ScreenFlow::Click();
    Game::GameData& record = *Game::GameData::Instance();
    record.EndlessMode = false;
    record.TwoPlayersMode = false;
    record.MultiplayerMode = true;
    record.TwoPlayersCampaign = false;
    RB_ASSERT(record.ModesCombine(), "the online button sets one mode");
    Open(multiplayerPanel.Get());
}

void MainMenu::optionsPanelClick() {
    ScreenFlow::Click();
    Open(optionsPanel.Get());
}

void MainMenu::stylePanelClick() {
    ScreenFlow::Click();
    Open(stylePanel.Get());
}

void MainMenu::ExitClick() {
    Game::AdRequests::BetweenScreens();
    Open(exitPanel.Get());
}

void MainMenu::OnFirstFrame() {
    // The cross-promotion panel belongs to the services layer, which shows itself when asked by name.
    GetScene().SendToEvery("showCrossPromotionAfterLoading");
    const Game::GameData& record = *Game::GameData::Instance();
    if (record.AutoShowLevelsPanel) {
        UIPanel* subPanel = record.TwoPeoplePlay() ? _2PlayersPanel.Get() : _1PlayerPanel.Get();
        Open(subPanel);
        // Each sub-panel knows its own list (one or two players); the menu's own list is the fallback.
        UIPanel* list = levelSelectPanel.Get();
        if (subPanel) {
            if (auto* start = subPanel->Object().GetComponent<StartGamePanel>();
                start && start->LevelSelectPanel) {
                list = start->LevelSelectPanel.Get();
            }
        }
        Open(list);
    } else if (record.AutoShowMultiplayerPanel) {
        Open(multiplayerPanel.Get());
    }
}

void MainMenu::OnFrame(float /*deltaTime*/) {
    LevelPicture::ReadAhead();
    if (Engine::Input::Global().BackPressed()) {
        Back();
    }
}

void MainMenu::Back() {
    // Shown panels move to the end of their parent's children, so the last open one is the one on top.
    const std::vector<Engine::SceneObject*>& children = Object().Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Engine::SceneObject* child = *it;
        UIPanel* panel = child->GetComponent<UIPanel>();
        if (!panel || !child->ActiveSelf()) {
            continue;
        }
        // The panel's own back button may do more than close (cancel a pending match, save the settings).
        child->BroadcastMessage("OnBackClick");
        child->BroadcastMessage("BackClick");
        if (child->ActiveSelf()) {
            panel->Close();
        }
        return;
    }
    Open(exitPanel.Get());
}

} // namespace GUI
