/*
 * Small helpers through which the screens click, signal that they are being left, toggle buttons
 * and change scene. Both LoadAfter forms restore time, wait and then load, one by scene name and
 * one by build index.
 */
#include "gui/screens/ScreenFlow.h"

#include "engine/Runtime.h"
#include "engine/core/SceneObject.h"
#include "game/level/AdRequests.h"
#include "game/sound/SoundManager.h"

#include <utility>

namespace GUI::ScreenFlow {

void Click() {
    Game::SoundManager::Instance()->PlayClick();
}

void AdHook() {
    Game::AdRequests::LeavingScreen();
}

void SetShown(Engine::SceneObject* button, bool shown) {
    if (button) {
        button->SetActive(shown);
    }
}

// The name is taken by value so the coroutine owns it across the wait; a reference to a caller's
// temporary would dangle by the time of the load.
Engine::Sequence LoadAfter(float seconds, std::string scene) {
    Engine::Runtime::Current().SetTimeScale(1.0f);
    co_await Engine::WaitSeconds(seconds);
    Engine::Runtime::Current().Scenes().LoadScene(scene);
}

Engine::Sequence LoadAfter(float seconds, int buildIndex) {
    Engine::Runtime::Current().SetTimeScale(1.0f);
    co_await Engine::WaitSeconds(seconds);
    Engine::Runtime::Current().Scenes().LoadScene(buildIndex);
}

int CurrentBuildIndex() {
    return Engine::Runtime::Current().Scenes().ActiveSceneIndex();
}

} // namespace GUI::ScreenFlow
