#include "gui/screens/PauseButton.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/PadFocus.h"
#include "game/level/LevelManager.h"
#include "game/online/NetMatch.h"

namespace GUI {

void PauseButton::Pause() {
    Game::LevelManager* level = Game::LevelManager::Instance();
    // There is no pause in a match against another device, whose fight cannot stop: the button asks whether
    // to leave instead, as the back key does (a phone's browser has no back key for the game).
    if (Game::NetMatch::InStep()) {
        Game::NetMatch::Current()->AskToLeave(true);
        return;
    }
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
    // In a match against another device the match's own screen takes the back key (and Start).
    const Engine::Input& input = Engine::Input::Global();
    const bool asked =
        input.BackPressed() || (input.StartPressed() && !Engine::PadFocus::Global().TookPress());
    if (asked && !Game::NetMatch::InStep()) {
        Pause();
    }
    // While the fight runs the pad steers the fighter, not a focus over the corner buttons.
    if (level && !level->Paused) {
        Engine::PadFocus::Global().StandAside();
    }
}

} // namespace GUI
