#include "game/hud/Popup.h"

#include "engine/core/ListLender.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/camera/Camera2DFollow.h"
#include "game/level/HudLayers.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Game {

namespace {

// The text stays fully opaque for the first 5 % of its life, then fades linearly.
constexpr float OpaqueShare = 0.05f;
// Texts closer than this share of their width side by side, and a line height apart, count as stacked.
constexpr float StackWidthShare = 0.6f;
// However many hits land together, the stack stops growing here (in lines).
constexpr int MaxStackLines = 6;
// More texts than a fight has on screen at once, so the look never grows its list.
constexpr size_t LookRoom = 64;

// Lists for the look over the other texts, lent out so that a look allocates nothing once they have grown.
Engine::ListLender<Popup*> lookLists;

Engine::Camera* BattleCamera() {
    const Camera2DFollow* follow = Camera2DFollow::Find();
    Engine::Camera* camera = follow ? follow->Object().GetComponent<Engine::Camera>() : nullptr;
    // Outside a fight (a test, a menu) the text goes by whatever camera shows the world.
    return camera ? camera : Engine::Camera::Main();
}

} // namespace

void Popup::MakeRoomFor(Engine::Scene& scene, size_t copies) const {
    const Engine::Canvas* fightCanvas = copies > 0 ? HudLayers::SceneCanvas(scene) : nullptr;
    if (fightCanvas) {
        Engine::SceneObject& layer = HudLayers::WorldLabelLayer(*fightCanvas);
        layer.ReserveChildren(layer.Children().size() + copies);
    }
}

void Popup::Show(Engine::Vector2 point, const std::string& shown, const Engine::SceneObject* original) {
    collisionPoint = point;
    popupString = shown;
    original_ = original;
    // A new copy starts with its first frame; a reused one has had it.
    if (started_) {
        Start();
    }
}

void Popup::OnFirstFrame() {
    text = Object().GetComponent<Engine::UIText>();
    r_tform = Object().GetComponent<Engine::RectTransform>();
    canvas = HudLayers::SceneCanvas(GetScene());
    cam = BattleCamera();
    if (canvas) {
        Object().SetParent(&HudLayers::WorldLabelLayer(*canvas), true);
    }
    if (r_tform) {
        // Positions are measured from the canvas's bottom-left corner.
        r_tform->anchorMin = r_tform->anchorMax = {0.0f, 0.0f};
    }
    Start();
}

void Popup::Start() {
    started_ = true;
    time = 0.0f;
    transparency = 1.0f;
    if (text) {
        text->text = popupString;
        text->color.a = transparency;
    }
    startScreenPoint = endScreenPoint = ScreenPoint();
    stackOffset = FreeSlot(startScreenPoint);
    xPos = startScreenPoint.x;
    yPos = startScreenPoint.y + stackOffset;
    Place();
    if (const Engine::SceneObject* from = original_.Get()) {
        GetScene().Retire(&Object(), *from, popupTime);
    } else {
        GetScene().Remove(&Object(), popupTime);
    }
}

void Popup::OnFrame(float deltaTime) {
    time += deltaTime;
    const Engine::Vector2 screenPoint = ScreenPoint();
    endScreenPoint = screenPoint + Engine::Vector2{0.0f, distance + stackOffset};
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

Engine::Vector2 Popup::PixelSize() const {
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    return r_tform ? r_tform->sizeDelta * scale : Engine::Vector2{};
}

// Made once per hit, so the look over the other texts costs nothing per frame.
float Popup::FreeSlot(Engine::Vector2 start) const {
    const Engine::Vector2 size = PixelSize();
    if (size.y <= 0.0f) {
        return 0.0f;
    }
    auto looked = lookLists.Borrow();
    looked->reserve(LookRoom);
    GetScene().FindAll(*looked);
    const std::vector<Popup*>& others = *looked;
    for (int line = 0; line < MaxStackLines; ++line) {
        const float y = start.y + static_cast<float>(line) * size.y;
        const bool taken = std::any_of(others.begin(), others.end(), [&](const Popup* other) {
            return other != this && other->text &&
                   std::abs(other->xPos - start.x) < size.x * StackWidthShare &&
                   std::abs(other->yPos - y) < size.y;
        });
        if (!taken) {
            return static_cast<float>(line) * size.y;
        }
    }
    return static_cast<float>(MaxStackLines) * size.y;
}

void Popup::Place() {
    if (r_tform && canvas && canvas->ScaleFactor() > 0.0f) {
        r_tform->anchoredPosition = Engine::Vector2{xPos, yPos} / canvas->ScaleFactor();
    }
}

} // namespace Game
