#include "gui/panels/UIPanel.h"

#include "engine/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace GUI {

using Engine::Vector2;

void UIPanel::OnCreate() {
    PanelRect = Object().GetComponent<Engine::RectTransform>();
    if (PanelRect) {
        initialPos = PanelRect->anchoredPosition;
    }
    // A panel that was switched off in the scene data is first created by Show's activation: hiding it
    // then would undo that Show.
    if (!effect && !activating_) {
        Object().SetActive(false);
    }
}

void UIPanel::Show() {
    StopSequence(slide_);
    if (effect) {
        StartSlide({0.0f, 0.0f});
    } else {
        activating_ = true;
        Object().SetActive(true);
        activating_ = false;
        if (Engine::SceneObject* parent = Object().Parent()) {
            Object().SetSiblingIndex(parent->Children().size());
        }
    }
    Object().BroadcastMessage("OnShow");
}

void UIPanel::Close() {
    StopSequence(slide_);
    if (effect) {
        StartSlide(initialPos);
    } else {
        Object().SetActive(false);
    }
}

UIPanel* UIPanel::Of(const Engine::SceneObject& object) {
    return object.GetComponentInParent<UIPanel>();
}

void UIPanel::StartSlide(Vector2 target) {
    if (PanelRect) {
        slide_ = StartSequence(MovePanel(target), "MovePanel");
    }
}

Engine::Sequence UIPanel::MovePanel(Vector2 target) {
    const Vector2 start = PanelRect->anchoredPosition;
    float progress = 0.0f;
    while (true) {
        // Always effectTime, whatever the distance; a zero time jumps straight to the target.
        const float step = Engine::Runtime::Current().GetTime().deltaTime;
        progress += effectTime > 0.0f ? step / effectTime : 1.0f;
        const float t = std::clamp(progress, 0.0f, 1.0f);
        if (PanelRect) {
            PanelRect->anchoredPosition = Vector2::Lerp(start, target, t);
        }
        if (progress >= 1.0f) {
            co_return;
        }
        co_await Engine::WaitNextFrame();
    }
}

} // namespace GUI
