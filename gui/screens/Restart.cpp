/*
 * Loads the active scene again with no delay or press latch, then clears the level's paused and
 * completed flags. Time returns to normal speed even when there is no level manager.
 */
#include "gui/screens/Restart.h"

#include "engine/Runtime.h"
#include "game/level/LevelManager.h"
#include "gui/screens/ScreenFlow.h"

namespace GUI {

void Restart::RestartLevel() {
    Engine::Runtime::Current().Scenes().LoadScene(ScreenFlow::CurrentBuildIndex());
    if (Game::LevelManager* level = Game::LevelManager::Instance()) {
        level->Paused = false;
        level->Completed = false;
    }
    Engine::Runtime::Current().SetTimeScale(1.0f);
}

} // namespace GUI
