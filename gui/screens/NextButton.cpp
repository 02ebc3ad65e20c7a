#include "gui/screens/NextButton.h"

#include "engine/Runtime.h"
#include "game/level/LevelManager.h"
#include "game/progress/GameData.h"
#include "gui/screens/ScreenFlow.h"

namespace GUI {

void NextButton::LoadNextLevel() {
    ScreenFlow::Click();
    Engine::Runtime& runtime = Engine::Runtime::Current();
    Game::GameData& record = *Game::GameData::Instance();
    // The same test as the result screen's: a next level exists when it has a record.
    const int next = ScreenFlow::CurrentBuildIndex() - record.nonLevelScenes + 1;
    if (next >= 0 && next < static_cast<int>(record.Levels.size())) {
        runtime.Scenes().LoadScene(ScreenFlow::CurrentBuildIndex() + 1);
    } else {
        record.AutoShowLevelsPanel = true;
        runtime.Scenes().LoadScene("MainMenu");
    }
    if (Game::LevelManager* level = Game::LevelManager::Instance()) {
        level->Paused = false;
        runtime.SetTimeScale(level->curTimeScale);
    }
}

} // namespace GUI
