/*
 * Runs the pause screen's buttons. OnEnable picks the menu button that suits the mode. Restart,
 * ToMenu and SelectLevel each pass through Leave, which lets one press through, and then start a
 * delayed load from ScreenFlow. Resume takes no latch, so the screen can be opened and resumed
 * repeatedly. GoToMenu and RestartLevel load at once, with no latch, click or delay.
 */
#include "gui/screens/PausePanel.h"

#include "engine/Runtime.h"
#include "engine/core/SceneObject.h"
#include "game/level/LevelManager.h"
#include "game/progress/GameData.h"
#include "gui/panels/UIPanel.h"
#include "gui/screens/ScreenFlow.h"

namespace GUI {

namespace {

constexpr float LeaveDelay = 0.7f;

} // namespace

void PausePanel::OnEnable() {
    // A panel already assigned is kept. Without one and without a parent object the handle stays
    // empty, and Resume then unpauses but closes nothing.
    if (!parentPanel && Object().Parent()) {
        parentPanel = UIPanel::Of(*Object().Parent());
    }
    const Game::GameData& record = *Game::GameData::Instance();
    const bool campaign = !record.EndlessMode && !record.TwoPlayersMode && !record.MultiplayerMode;
    ScreenFlow::SetShown(selectLevelButton.Get(), campaign);
    ScreenFlow::SetShown(toMenuButton.Get(), !campaign);
}

bool PausePanel::Leave() {
    if (leaving_) {
        return false;
    }
    leaving_ = true;
    ScreenFlow::Click();
    ScreenFlow::AdHook();
    return true;
}

void PausePanel::Resume() {
    // Once a scene change is waiting, Resume must not unpause the level or close the panel under
    // it.
    if (leaving_) {
        return;
    }
    ScreenFlow::Click();
    if (Game::LevelManager* level = Game::LevelManager::Instance()) {
        level->SetPaused(false);
    }
    if (parentPanel) {
        parentPanel->Close();
    }
}

void PausePanel::Restart() {
    if (Leave()) {
        StartSequence(ScreenFlow::LoadAfter(LeaveDelay, ScreenFlow::CurrentBuildIndex()), "RestartLevel");
    }
}

void PausePanel::ToMenu() {
    if (Leave()) {
        Game::GameData& record = *Game::GameData::Instance();
        // Both flags are written on each route to the menu, here and in SelectLevel, so no value
        // from an earlier visit survives.
        record.AutoShowLevelsPanel = false;
        record.AutoShowMultiplayerPanel = record.MultiplayerMode;
        StartSequence(ScreenFlow::LoadAfter(LeaveDelay, "MainMenu"), "GoToMenu");
    }
}

void PausePanel::SelectLevel() {
    if (Leave()) {
        Game::GameData& record = *Game::GameData::Instance();
        record.AutoShowLevelsPanel = true;
        record.AutoShowMultiplayerPanel = false;
        StartSequence(ScreenFlow::LoadAfter(LeaveDelay, "MainMenu"), "GoToMenu");
    }
}

void PausePanel::GoToMenu() {
    Engine::Runtime::Current().Scenes().LoadScene("MainMenu");
}

void PausePanel::RestartLevel() {
    Engine::Runtime::Current().Scenes().LoadScene(ScreenFlow::CurrentBuildIndex());
}

void PausePanel::Exit() {
    if (exitPanel) {
        exitPanel->Show();
    }
}

} // namespace GUI
