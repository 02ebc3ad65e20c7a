#include "gui/screens/PauseButton.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "game/level/LevelManager.h"
#include "game/online/NetMatch.h"

namespace GUI {

void PauseButton::Pause() {
    Game::LevelManager* level = Game::LevelManager::Instance();
    // The result screen is the way out of a finished fight; a pause over it would only hide it.
    // Nor is there a pause in a match against another device, whose fight cannot stop: its back key asks
    // whether to leave instead.
    if (!level || level->Paused || level->Completed || Game::NetMatch::InStep()) {
        return;
    }
    level->SetPaused(true);
}

void PauseButton::OnFrame(float /*deltaTime*/) {
    const Game::LevelManager* level = Game::LevelManager::Instance();
    // A finished fight has its result screen instead; a match against another device has no pause.
    if ((level && level->Completed) || Game::NetMatch::InStep()) {
        Object().SetActive(false);
        return;
    }
    if (Engine::Input::Global().BackPressed()) {
        Pause();
    }
}

} // namespace GUI
