/*
 * Scrolls content by keeping one value from 0 to 1 and moving the content to match it after each
 * layout. Drags, the wheel and the scroll bar only change the value; AfterLayout then measures the
 * overflow, shifts the content and updates the bar. The input handlers divide by the overflow from
 * the last layout, so they do nothing while it is zero.
 */
#include "engine/ui/ScrollView.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void ScrollView::OnEnable() {
    if (scrollBar) {
        // The callback holds a bare pointer to this view, so OnDisable takes it off again.
        scrollBar->valueChanged = [this](float barValue) { SetValue(barValue); };
    }
}

void ScrollView::OnDisable() {
    if (scrollBar) {
        scrollBar->valueChanged = nullptr;
    }
    pointer_.reset();
}

const RectTransform* ScrollView::Viewport() const {
    return viewport ? viewport.Get() : Object().GetComponent<RectTransform>();
}

void ScrollView::SetValue(float newValue) {
    value = std::clamp(newValue, 0.0f, 1.0f);
}

void ScrollView::AfterLayout() {
    // Value is a public field and may have been set out of range, so it is clamped before the
    // content moves by it.
    SetValue(value);
    MoveContent();
    UpdateScrollBar();
}

void ScrollView::MoveContent() {
    const RectTransform* port = Viewport();
    if (!port || !content) {
        overflow_ = 0.0f;
        return;
    }
    const UiRect window = port->Rect();
    const UiRect whole = content->Rect();
    overflow_ =
        std::max(0.0f, vertical ? whole.Size().y - window.Size().y : whole.Size().x - window.Size().x);
    // The shift is where the content's leading edge should be minus where it is. With a window top
    // at 100, overflow 200 and value 0.5, the content's top belongs at 200.
    const float shift = vertical ? window.max.y + value * overflow_ - whole.max.y
                                 : window.min.x - value * overflow_ - whole.min.x;
    // Content already in place is left alone, which spares placing its subtree again on every
    // pass.
    if (std::abs(shift) < 1e-4f) {
        return;
    }
    // The shift is in canvas units but anchoredPosition is in the parent's, so it is divided by
    // the parent's scale.
    const Vector2 unit = content->ParentScale();
    if (vertical && unit.y != 0.0f) {
        content->anchoredPosition.y += shift / unit.y;
    } else if (!vertical && unit.x != 0.0f) {
        content->anchoredPosition.x += shift / unit.x;
    }
    UiLayout::PlaceAgain(content->Object());
}

void ScrollView::UpdateScrollBar() {
    const RectTransform* port = Viewport();
    if (!scrollBar || !port || !content) {
        return;
    }
    const float whole = vertical ? content->Rect().Size().y : content->Rect().Size().x;
    const float window = vertical ? port->Rect().Size().y : port->Rect().Size().x;
    const float shownSize = scrollBar->size;
    const float shownValue = scrollBar->value;
    scrollBar->SetSize(whole > 0.0f ? window / whole : 1.0f);
    // SetValue on the bar does not call valueChanged, so this cannot loop back into the view.
    scrollBar->SetValue(value);
    // Unmoved, the bar stands as this pass placed it; placing it again every pass was most of a still list's
    // cost.
    if (scrollBar->size != shownSize || scrollBar->value != shownValue) {
        UiLayout::PlaceAgain(scrollBar->Object());
    }
}

bool ScrollView::OnPointerDown(const UiPointer& pointer) {
    if (pointer_) {
        return false;
    }
    pointer_ = pointer.id;
    dragStartValue_ = value;
    dragStart_ = pointer.position;
    return true;
}

void ScrollView::OnPointerMove(const UiPointer& pointer) {
    if (pointer_ != pointer.id || overflow_ <= 0.0f) {
        return;
    }
    // The content follows the finger: pushing it up shows what lies further down.
    const Vector2 moved = pointer.position - dragStart_;
    // Measured from the press rather than the last move, so clamping at an end loses no distance.
    // With an overflow of 200, dragging up by 50 adds 0.25.
    SetValue(dragStartValue_ + (vertical ? moved.y : -moved.x) / overflow_);
}

void ScrollView::OnPointerUp(const UiPointer& pointer, bool /*cancelled*/) {
    if (pointer_ == pointer.id) {
        pointer_.reset();
    }
}

bool ScrollView::OnScroll(Vector2 notches) {
    if (overflow_ <= 0.0f) {
        return false;
    }
    // A wheel turned up has positive y and moves towards the start. A horizontal view adds both
    // axes, so a plain vertical wheel scrolls it too.
    const float turned = vertical ? -notches.y : notches.x - notches.y;
    // With a step of 40 and an overflow of 200, one notch changes the value by 0.2.
    SetValue(value + turned * wheelStep / overflow_);
    return true;
}

} // namespace Engine
