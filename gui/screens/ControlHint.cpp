#include "gui/screens/ControlHint.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/UIText.h"
#include "game/control/PlayerController.h"
#include "game/level/LevelManager.h"
#include "game/progress/GameData.h"
#include "gui/locale/LocalizationManager.h"

#include <cmath>

namespace GUI {

void ControlHint::OnFirstFrame() {
    if (Game::GameData::Instance()->controlHintShown) {
        Object().SetActive(false);
        return;
    }
    if (!text) {
        text = Object().GetComponentInChildren<Engine::UIText>();
    }
    // The device says whether it has a touch screen, so a fight opened straight from a link on a phone
    // shows the drag hint before any touch; a touch seen says so on a device that did not tell.
    const std::string& key = Engine::Input::Global().TouchScreen() ? touchKey : keysKey;
    if (text) {
        text->text = LocalizationManager::Instance()->GetWord(key);
    }
}

void ControlHint::OnFrame(float /*deltaTime*/) {
    if (!PlayerSteers()) {
        return;
    }
    Game::GameData& record = *Game::GameData::Instance();
    record.controlHintShown = true;
    record.SaveGame();
    Object().SetActive(false);
}

// Input counts only while the level is active, and the second player's is ignored. Either axis is
// enough, in either direction: at a threshold of 0.2, -0.3 counts and 0.2 itself does not.
bool ControlHint::PlayerSteers() const {
    const Game::LevelManager* level = Game::LevelManager::Instance();
    if (!level || !level->Active) {
        return false;
    }
    for (const Engine::Handle<Game::PlayerController>& player : level->players) {
        if (player && !player->secondPlayer &&
            (std::abs(player->hAxis) > steerThreshold || std::abs(player->vAxis) > steerThreshold)) {
            return true;
        }
    }
    return false;
}

} // namespace GUI
