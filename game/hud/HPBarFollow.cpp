#include "game/hud/HPBarFollow.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/control/PlayerController.h"
#include "game/fighter/StickMan.h"
#include "game/hud/HPIndicator.h"
#include "game/level/HudLayers.h"
#include "game/progress/GameData.h"

#include <algorithm>

namespace Game {

namespace {

// The tag stands over the middle of the bar (the online names, which stand there, are for one person's
// fight).
constexpr float TagGap = 2.0f;
const Engine::Vector2 TagSize{52.0f, 30.0f};
constexpr float TagFontSize = 24.0f;

} // namespace

void HPBarFollow::OnCreate() {
    // Before any first frame, so the fighter's first frame already tints and fills this bar.
    StickMan* given = fighter ? fighter->GetComponent<StickMan>() : nullptr;
    if (given) {
        given->_hpIndicator = Object().GetComponent<HPIndicator>();
        owner_ = given;
    }
}

// Scenes put their bars straight on the canvas; under the world-label layer they never cover the banner or
// a panel.
void HPBarFollow::OnFirstFrame() {
    if (const Engine::Canvas* canvas = Object().GetComponentInParent<Engine::Canvas>()) {
        Engine::SceneObject& layer = HudLayers::WorldLabelLayer(*canvas);
        if (Object().Parent() != &layer) {
            Object().SetParent(&layer, true);
        }
    }
}

// Looked up again only when the bar has moved to another parent.
const Engine::Canvas* HPBarFollow::ParentCanvas() {
    if (!canvas_ || canvasFrom_ != Object().Parent()) {
        canvasFrom_ = Object().Parent();
        canvas_ = Object().GetComponentInParent<Engine::Canvas>();
    }
    return canvas_.Get();
}

StickMan* HPBarFollow::Owner() {
    if (owner_ || hadOwner_) {
        return owner_.Get();
    }
    const HPIndicator* bar = Object().GetComponent<HPIndicator>();
    for (StickMan* candidate : GetScene().FindAll<StickMan>()) {
        if (bar && candidate->_hpIndicator == bar) {
            owner_ = candidate;
        }
    }
    return owner_.Get();
}

Engine::SceneObject* HPBarFollow::Head(StickMan& owner) {
    if (!head_) {
        head_ = &owner.Object();
        for (Engine::SceneObject* part : owner.Object().Children()) {
            if (part->Name().find(StickMan::HeadMark) != std::string::npos) {
                head_ = part;
                break;
            }
        }
    }
    return head_.Get();
}

void HPBarFollow::OnLateFrame(float /*deltaTime*/) {
    StickMan* owner = Owner();
    hadOwner_ = hadOwner_ || owner;
    if (!owner) {
        if (hadOwner_) {
            Object().SetActive(false);
        }
        return;
    }
    if (!tagged_) {
        tagged_ = true;
        TagPlayer(*owner);
    }
    PlaceOver(AboveBody(*owner) + offset);
}

void HPBarFollow::TagPlayer(const StickMan& owner) {
    const auto* controller = owner.Object().GetComponentInChildren<PlayerController>(true);
    if (!controller || !GameData::Instance()->TwoPeoplePlay()) {
        return;
    }
    // An online arena's bar already carries its player's name, in the side's colour, where the tag would go.
    if (Object().FindChild(NicknameName)) {
        return;
    }
    Engine::SceneObject* tag = GetScene().CreateObject(PlayerTagName, &Object());
    auto* rect = tag->AddComponent<Engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
    rect->pivot = {0.5f, 0.0f};
    rect->anchoredPosition = {0.0f, TagGap};
    rect->sizeDelta = TagSize;
    auto* text = tag->AddComponent<Engine::UIText>();
    text->text = controller->secondPlayer ? "P2" : "P1";
    text->fontSize = TagFontSize;
    text->bold = true;
    text->wrap = false;
    text->alignment = Engine::TextAlignment::MiddleCenter;
    text->color = owner.colorizeColor;
}

// Over the head, and over whatever part is higher when the fighter lies flipped or upside down, so the bar
// never sits across the body.
Engine::Vector2 HPBarFollow::AboveBody(StickMan& owner) {
    Engine::Vector2 point = Head(owner)->Position();
    for (const Engine::SceneObject* part : owner.Object().Children()) {
        if (part->ActiveSelf()) {
            point.y = std::max(point.y, part->Position().y);
        }
    }
    return point;
}

void HPBarFollow::PlaceOver(Engine::Vector2 world) {
    const Engine::Camera* camera = Engine::Camera::Main();
    const Engine::Canvas* canvas = ParentCanvas();
    if (!rect_) {
        rect_ = Object().GetComponent<Engine::RectTransform>();
    }
    Engine::RectTransform* rect = rect_.Get();
    if (!camera || !canvas || !rect) {
        return;
    }
    const Engine::Vector2 point = canvas->ToCanvas(camera->WorldToScreen(world));
    const Engine::UiRect& parent = rect->ParentRect();
    const Engine::Vector2 low = parent.min + Engine::PerAxisProduct(parent.Size(), rect->anchorMin);
    const Engine::Vector2 high = parent.min + Engine::PerAxisProduct(parent.Size(), rect->anchorMax);
    const Engine::Vector2 anchor = low + Engine::PerAxisProduct(high - low, rect->pivot);
    const Engine::Vector2 scale = rect->ParentScale();
    const Engine::Vector2 offsetInParent = point - anchor;
    rect->anchoredPosition = {scale.x != 0.0f ? offsetInParent.x / scale.x : 0.0f,
                              scale.y != 0.0f ? offsetInParent.y / scale.y : 0.0f};
}

} // namespace Game
