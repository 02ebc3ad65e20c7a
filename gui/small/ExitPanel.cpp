/*
 * Saves the record before it requests the quit, so the save call has returned before shutdown is
 * asked for.
 */
#include "gui/small/ExitPanel.h"

#include "engine/Runtime.h"
#include "engine/platform/Log.h"
#include "game/progress/GameData.h"

namespace GUI {

void ExitPanel::Exit() {
    Game::GameData::Instance()->SaveGame();
    Engine::Log::Info("The player left the game");
    Engine::Runtime::Current().RequestQuit();
}

} // namespace GUI
