#include "game/hud/Popup.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/camera/Camera2DFollow.h"

#include <algorithm>

namespace Game {

namespace {

// The text stays fully opaque for the first 5 % of its life, then fades linearly.
constexpr float OpaqueShare = 0.05f;

Engine::Camera* BattleCamera() {
    const Camera2DFollow* follow = Camera2DFollow::Find();
    Engine::Camera* camera = follow ? follow->Object().GetComponent<Engine::Camera>() : nullptr;
    // Outside a fight (a test, a menu) the text goes by whatever camera shows the world.
    return camera ? camera : Engine::Camera::Main();
}

} // namespace

void Popup::OnFirstFrame() {
    text = Object().GetComponent<Engine::UIText>();
    r_tform = Object().GetComponent<Engine::RectTransform>();
    canvas = GetScene().FindFirst<Engine::Canvas>();
    cam = BattleCamera();
    if (canvas) {
        Object().SetParent(&canvas->Object(), true);
    }
    if (text) {
        text->text = popupString;
    }
    if (r_tform) {
        // Positions are measured from the canvas's bottom-left corner.
        r_tform->anchorMin = r_tform->anchorMax = {0.0f, 0.0f};
    }
    startScreenPoint = endScreenPoint = ScreenPoint();
    xPos = startScreenPoint.x;
    yPos = startScreenPoint.y;
    Place();
    GetScene().Remove(&Object(), popupTime);
}

void Popup::OnFrame(float deltaTime) {
    time += deltaTime;
    const Engine::Vector2 screenPoint = ScreenPoint();
    endScreenPoint = screenPoint + Engine::Vector2{0.0f, distance};
    xPos = screenPoint.x;
    yPos += (endScreenPoint.y - yPos) * std::min(1.0f, deltaTime * speedUp);
    Place();
    transparency = popupTime > 0.0f ? std::clamp(1.0f + OpaqueShare - time / popupTime, 0.0f, 1.0f) : 0.0f;
    if (text) {
        text->color.a = transparency;
    }
}

Engine::Vector2 Popup::ScreenPoint() const {
    if (!cam) {
        return {xPos, yPos};
    }
    const Engine::Vector2 fromTop = cam->WorldToScreen(collisionPoint);
    return {fromTop.x, cam->LastOutputSize().y - fromTop.y};
}

void Popup::Place() {
    if (r_tform && canvas && canvas->ScaleFactor() > 0.0f) {
        r_tform->anchoredPosition = Engine::Vector2{xPos, yPos} / canvas->ScaleFactor();
    }
}

} // namespace Game
