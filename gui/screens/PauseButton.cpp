#include "gui/screens/PauseButton.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "game/level/LevelManager.h"

namespace GUI {

void PauseButton::Pause() {
    Game::LevelManager* level = Game::LevelManager::Instance();
    // The result screen is the way out of a finished fight; a pause over it would only hide it.
    if (!level || level->Paused || level->Completed) {
        return;
    }
    level->SetPaused(true);
}

void PauseButton::OnFrame(float /*deltaTime*/) {
    const Game::LevelManager* level = Game::LevelManager::Instance();
    // A finished fight has its result screen instead.
    if (level && level->Completed) {
        Object().SetActive(false);
        return;
    }
    if (Engine::Input::Global().BackPressed()) {
        Pause();
    }
}

} // namespace GUI
