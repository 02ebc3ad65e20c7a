/*
 * Converts between a value from 0 to 1 and the handle's place on its track. Layout turns value and
 * size into anchors, while a held pointer is turned back into a value, which the next layout pass
 * shows.
 */
#include "engine/ui/ScrollBar.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine {

void ScrollBar::SetValue(float newValue) {
    value = std::clamp(newValue, 0.0f, 1.0f);
}

void ScrollBar::SetSize(float newSize) {
    size = std::clamp(newSize, 0.0f, 1.0f);
}

void ScrollBar::ArrangeChildren() {
    if (!handle) {
        return;
    }
    const float share = std::clamp(size, 0.0f, 1.0f);
    // The value spans only the room the handle leaves free: size 0.2 and value 0.5 start it at
    // 0.4, so it covers 0.4 to 0.6.
    const float start = std::clamp(value, 0.0f, 1.0f) * (1.0f - share);
    if (vertical) {
        handle->anchorMin = {0.0f, 1.0f - start - share};
        handle->anchorMax = {1.0f, 1.0f - start};
    } else {
        handle->anchorMin = {start, 0.0f};
        handle->anchorMax = {start + share, 1.0f};
    }
    handle->anchoredPosition = {};
    handle->sizeDelta = {};
}

void ScrollBar::FollowPointer(Vector2 position) {
    // Needs a handle, which both callers check first.
    const UiRect track = handle->ParentRect();
    const float length = vertical ? track.Size().y : track.Size().x;
    const float travel = length * (1.0f - std::clamp(size, 0.0f, 1.0f));
    if (travel <= 0.0f) {
        return;
    }
    const float along = vertical ? track.max.y - position.y : position.x - track.min.x;
    // Half the handle's length is taken off to centre it: on a track of 200 with size 0.2, a
    // pointer at 100 gives (100 - 20) / 160 = 0.5.
    SetValue((along - length * size * 0.5f) / travel);
    if (valueChanged) {
        valueChanged(value);
    }
}

bool ScrollBar::OnPointerDown(const UiPointer& pointer) {
    // One pointer holds the bar at a time; a second press is refused until the first is released.
    if (!interactable || !handle || pointer_) {
        return false;
    }
    pointer_ = pointer.id;
    FollowPointer(pointer.position);
    return true;
}

void ScrollBar::OnPointerMove(const UiPointer& pointer) {
    if (pointer_ == pointer.id && handle) {
        FollowPointer(pointer.position);
    }
}

void ScrollBar::OnPointerUp(const UiPointer& pointer, bool /*cancelled*/) {
    if (pointer_ == pointer.id) {
        pointer_.reset();
    }
}

} // namespace Engine
