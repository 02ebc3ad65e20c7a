/*
 * Works out the campaign level from the current scene's build index on the first frame and writes
 * its label, or switches the whole object off.
 */
#include "gui/menu/LevelPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UIText.h"
#include "game/progress/GameData.h"
#include "gui/locale/LocalizationManager.h"
#include "gui/screens/ScreenFlow.h"

namespace GUI {

// Build indices below nonLevelScenes are no levels: with nonLevelScenes at 3, index 2 gives 0,
// index 3 gives 1 and index 5 gives 3.
int LevelPanel::LevelNumber(int buildIndex, int nonLevelScenes) {
    return buildIndex >= nonLevelScenes ? buildIndex - nonLevelScenes + 1 : 0;
}

std::string LevelPanel::Wording(int levelNumber) {
    return LocalizationManager::Instance()->GetWord("Level") + " " + std::to_string(levelNumber);
}

void LevelPanel::OnFirstFrame() {
    const Game::GameData& record = *Game::GameData::Instance();
    const int number = LevelNumber(ScreenFlow::CurrentBuildIndex(), record.nonLevelScenes);
    // The endless, duel and online scenes share the fight's screen; they are no level of the campaign.
    if (number == 0 || record.EndlessMode || record.TwoPlayersMode || record.MultiplayerMode) {
        Object().SetActive(false);
        return;
    }
    TextField = Object().GetComponentInChildren<Engine::UIText>(true);
    if (TextField) {
        TextField->text = Wording(number);
    }
}

} // namespace GUI
