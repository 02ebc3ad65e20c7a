/*
 * Holds the level inactive while a number grows, is replaced by the next one, and finally gives
 * way to the end text. GrowthStep reports each finished growth; OnFrame then lowers curCount and
 * resets the scale for the next text. Below zero the level is activated and the counter's own
 * object is removed.
 */
#include "game/hud/Counter.h"

#include "engine/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/hud/GrowthStep.h"
#include "game/level/LevelManager.h"
#include "game/style/TextColor.h"

namespace Game {

void Counter::OnCreate() {
    r_tform = Object().GetComponent<Engine::RectTransform>();
}

void Counter::OnFirstFrame() {
    if (LevelManager* level = LevelManager::Instance()) {
        level->SetActive(false);
    }
    Engine::Runtime::Current().SetTimeScale(1.0f);
    startScale = Object().LocalScale();
    counterText = Object().GetComponentInChildren<Engine::UIText>();
    curCount = countFrom;
    if (counterText) {
        counterText->color = TextColor::Current();
    }
}

void Counter::OnFrame(float deltaTime) {
    if (GrowthStep(Object(), zoomFactor, zoomSpeed, deltaTime)) {
        --curCount;
        Object().SetLocalScale(startScale);
    }
    // Zero still counts as a text to show: countFrom 3 gives four growths, for 3, 2, 1 and
    // textOnEnd, and ends at -1.
    if (curCount >= 0) {
        ShowCount();
        return;
    }
    if (LevelManager* level = LevelManager::Instance()) {
        level->SetActive(true);
    }
    GetScene().Remove(&Object());
}

void Counter::ShowCount() {
    if (counterText) {
        counterText->text = curCount >= 1 ? std::to_string(curCount) : textOnEnd;
    }
}

} // namespace Game
