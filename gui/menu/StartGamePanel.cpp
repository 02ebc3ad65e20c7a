#include "gui/menu/StartGamePanel.h"

#include "engine/Runtime.h"
#include "game/progress/GameData.h"
#include "game/sound/SoundManager.h"

namespace GUI {

void StartGamePanel::OnContinueClick() {
    Game::SoundManager::Instance()->PlayClick();
    Game::GameData& record = *Game::GameData::Instance();
    const int level = TwoPlayersPanel ? record.curTwoPlayersLevel : record.curSoloLevel;
    Engine::Runtime::Current().Scenes().LoadScene(record.nonLevelScenes + level);
    record.EndlessMode = record.TwoPlayersMode = record.MultiplayerMode = false;
}

} // namespace GUI
