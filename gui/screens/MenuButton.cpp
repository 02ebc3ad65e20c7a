/*
 * Sets both menu flags before loading, so a multiplayer request left from earlier cannot compete
 * with the level list.
 */
#include "gui/screens/MenuButton.h"

#include "engine/Runtime.h"
#include "game/progress/GameData.h"

namespace GUI {

void MenuButton::BackToMenu() {
    Game::GameData& record = *Game::GameData::Instance();
    record.AutoShowLevelsPanel = true;
    record.AutoShowMultiplayerPanel = false;
    Engine::Runtime::Current().Scenes().LoadScene("MainMenu");
}

} // namespace GUI
