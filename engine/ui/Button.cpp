/*
 * Follows one pointer from press to release and turns it into a tint, press and release calls and
 * perhaps a click. The press stores the pointer's id, moves and releases are matched against it,
 * and the late frame picks the tint from the result.
 */
#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGraphic.h"

namespace Engine {

UiGraphic* Button::Graphic() const {
    if (UiGraphic* target = targetGraphic.Get()) {
        return target;
    }
    if (!ownGraphic_) {
        ownGraphic_ = Object().GetComponent<UiGraphic>();
    }
    return ownGraphic_.Get();
}

bool Button::Inside(Vector2 position) const {
    const auto* transform = Object().GetComponent<RectTransform>();
    return transform && transform->Rect().Contains(position);
}

void Button::OnDisable() {
    pointer_.reset();
    if (UiGraphic* graphic = Graphic()) {
        graphic->SetStateTint({});
    }
}

void Button::OnLateFrame(float /*deltaTime*/) {
    if (UiGraphic* graphic = Graphic()) {
        graphic->SetStateTint(!interactable ? disabledTint : Pressed() ? pressedTint : Color{});
    }
}

bool Button::OnPointerDown(const UiPointer& pointer) {
    // One pointer at a time: a second finger is refused while the first holds the button.
    if (!interactable || pointer_) {
        return false;
    }
    pointer_ = pointer.id;
    inside_ = true;
    InvokeAll(onPointerDown, Object());
    return true;
}

void Button::OnPointerMove(const UiPointer& pointer) {
    if (pointer_ == pointer.id) {
        inside_ = Inside(pointer.position);
    }
}

void Button::OnPointerUp(const UiPointer& pointer, bool cancelled) {
    if (pointer_ != pointer.id) {
        return;
    }
    // Cleared before the calls run, so code called from them already finds Pressed() false.
    pointer_.reset();
    InvokeAll(onPointerUp, Object());
    // Tests the release position itself, as inside_ dates from the last move.
    if (!cancelled && interactable && Inside(pointer.position)) {
        Click();
    }
}

void Button::Click() {
    InvokeAll(onClick, Object());
    if (clicked) {
        clicked();
    }
}

} // namespace Engine
