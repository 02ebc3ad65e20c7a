/*
 * Turns the start buttons of a menu panel into mode flags in the shared game record, then either
 * loads a level scene or shows a further panel. TwoPlayersPanel lets the same handlers serve one
 * or two players.
 */
#include "gui/menu/StartGamePanel.h"

#include "engine/Runtime.h"
#include "engine/core/Assert.h"
#include "engine/core/SceneObject.h"
#include "game/progress/GameData.h"
#include "gui/panels/UIPanel.h"
#include "gui/screens/ScreenFlow.h"

namespace GUI {

namespace {

// Writes all four flags on every call, so nothing from an earlier choice lingers; leaving out the
// last argument clears the two-player campaign.
void SetModes(bool endless, bool twoPlayers, bool multiplayer, bool twoPlayersCampaign = false) {
    Game::GameData& record = *Game::GameData::Instance();
    record.EndlessMode = endless;
    record.TwoPlayersMode = twoPlayers;
    record.MultiplayerMode = multiplayer;
    record.TwoPlayersCampaign = twoPlayersCampaign;
    RB_ASSERT(record.ModesCombine(), "a start button sets one mode");
}

} // namespace

void StartGamePanel::OnFirstFrame() {
    Game::GameData& record = *Game::GameData::Instance();
    record.p1Hero = record.p2Hero = record.p1Weapon = record.p2Weapon = 0;
}

void StartGamePanel::OnContinueClick() {
    ScreenFlow::Click();
    Game::GameData& record = *Game::GameData::Instance();
    const int level = TwoPlayersPanel ? record.curTwoPlayersLevel : record.curSoloLevel;
    // Level scenes follow the non-level ones in build order: with 2 of those, level 3 loads index
    // 5.
    Engine::Runtime::Current().Scenes().LoadScene(record.nonLevelScenes + level);
    SetModes(false, false, false, TwoPlayersPanel);
}

void StartGamePanel::OnLevelSelectClick() {
    ScreenFlow::Click();
    SetModes(false, false, false, TwoPlayersPanel);
    if (LevelSelectPanel) {
        LevelSelectPanel->Show();
    }
}

void StartGamePanel::OnEndlessModeClick() {
    ScreenFlow::Click();
    SetModes(true, TwoPlayersPanel, false);
    if (SelectorPanel) {
        SelectorPanel->Show();
    }
}

void StartGamePanel::OnPvPClick() {
    ScreenFlow::Click();
    // Two-player mode without endless is what the result screen treats as a duel, whichever panel
    // this is.
    SetModes(false, true, false);
    if (SelectorPanel) {
        SelectorPanel->Show();
    }
}

void StartGamePanel::OnBackClick() {
    ScreenFlow::Click();
    if (UIPanel* panel = UIPanel::Of(Object())) {
        panel->Close();
    }
}

} // namespace GUI
