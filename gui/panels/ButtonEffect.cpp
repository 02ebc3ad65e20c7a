/*
 * Scales a button's label to three quarters on press and back to full size on release. The label
 * is looked up once, on the first frame; without one, presses change nothing.
 */
#include "gui/panels/ButtonEffect.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

namespace GUI {

namespace {
constexpr float PressedScale = 0.75f;
}

void ButtonEffect::OnFirstFrame() {
    if (const Engine::UIText* label = Object().GetComponentInChildren<Engine::UIText>()) {
        r_tform = label->Object().GetComponent<Engine::RectTransform>();
    }
}

void ButtonEffect::onPointerDown() {
    ScaleLabel(PressedScale);
}

void ButtonEffect::onPointerUp() {
    ScaleLabel(1.0f);
}

void ButtonEffect::ScaleLabel(float scale) {
    if (r_tform) {
        r_tform->Object().SetLocalScale({scale, scale});
    }
}

} // namespace GUI
