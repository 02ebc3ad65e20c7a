/*
 * Turns one finger's drag into two axis values and moves the stick, and for a floating joystick
 * the base, along with it. OnPointerDown claims the finger and fixes the centre, Follow measures
 * from that centre and publishes to InputAxes, and Release withdraws the values and puts the
 * images back. Positions are built as rest plus shift plus offset, so the rest positions must be
 * stored while no finger is held.
 */
#include "engine/input/OnScreenJoystick.h"

#include "engine/core/SceneObject.h"
#include "engine/input/InputAxes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UiLayout.h"

#include <algorithm>

namespace Engine {

namespace {

RectTransform* TransformOf(const Handle<UIImage>& image) {
    return image ? image->Object().GetComponent<RectTransform>() : nullptr;
}

// A scale of zero leaves the value as it is instead of dividing by it.
float Divided(float value, float by) {
    return by != 0.0f ? value / by : value;
}

} // namespace

RectTransform* OnScreenJoystick::Own() const {
    return Object().GetComponent<RectTransform>();
}

RectTransform* OnScreenJoystick::BaseTransform() const {
    return TransformOf(baseImage);
}

RectTransform* OnScreenJoystick::StickTransform() const {
    return TransformOf(stickImage);
}

void OnScreenJoystick::OnFirstFrame() {
    ApplySize();
    RememberRestingPositions();
    ShowImages(!hideOnRelease);
}

void OnScreenJoystick::OnDisable() {
    Release();
}

void OnScreenJoystick::ApplySize() {
    const Vector2 extent{static_cast<float>(size), static_cast<float>(size)};
    for (RectTransform* transform : {Own(), BaseTransform()}) {
        if (transform) {
            transform->sizeDelta = extent;
        }
    }
}

// While held, the positions include the shift and the offset, and storing them would move the
// resting place for good. A base that is the joystick's own object is skipped, as Shift never
// moves it.
void OnScreenJoystick::RememberRestingPositions() {
    if (Held()) {
        return;
    }
    if (RectTransform* stick = StickTransform()) {
        stickRest_ = stick->anchoredPosition;
    }
    if (RectTransform* base = BaseTransform(); base && base != Own()) {
        baseRest_ = base->anchoredPosition;
    }
}

// The zone's corners are fractions of the parent: with a parent from 0 to 1000, 0 and 0.5 give 0
// to 500. Corners that are equal or swapped on either axis mean there is no zone.
std::optional<UiRect> OnScreenJoystick::ZoneRect() const {
    const RectTransform* own = Own();
    if (!own || zoneMax.x <= zoneMin.x || zoneMax.y <= zoneMin.y) {
        return std::nullopt;
    }
    const UiRect& parent = own->ParentRect();
    return UiRect{parent.min + PerAxisProduct(zoneMin, parent.Size()),
                  parent.min + PerAxisProduct(zoneMax, parent.Size())};
}

// An explicit touchZone replaces everything else. Otherwise the result is the box around both the
// base and the zone: 50 to 150 with 100 to 500 gives 50 to 500.
std::optional<UiRect> OnScreenJoystick::TouchArea() const {
    if (touchZone) {
        return touchZone->Rect();
    }
    const RectTransform* area = BaseTransform() ? BaseTransform() : Own();
    std::optional<UiRect> rect = area ? std::optional<UiRect>(area->Rect()) : std::nullopt;
    if (const std::optional<UiRect> zone = ZoneRect()) {
        rect = rect ? UiRect{{std::min(rect->min.x, zone->min.x), std::min(rect->min.y, zone->min.y)},
                             {std::max(rect->max.x, zone->max.x), std::max(rect->max.y, zone->max.y)}}
                    : *zone;
    }
    return rect;
}

Vector2 OnScreenJoystick::RestCenter() const {
    for (const RectTransform* transform : {StickTransform(), BaseTransform(), Own()}) {
        if (transform) {
            return transform->Rect().Center();
        }
    }
    return {};
}

// The first finger keeps the joystick, and a second is turned down with false until Release. The
// resting centre has to be read before Shift moves the images.
bool OnScreenJoystick::OnPointerDown(const UiPointer& pointer) {
    if (Held()) {
        return false;
    }
    pointer_ = pointer.id;
    pressCenter_ = RestCenter();
    if (floating) {
        // The base comes to the thumb, but never so far that part of it leaves the parent.
        Vector2 target = pointer.position;
        const RectTransform* own = Own();
        const RectTransform* base = BaseTransform();
        if (own && base) {
            const UiRect& parent = own->ParentRect();
            const Vector2 half = base->Rect().Size() * 0.5f;
            // The clamp needs its low bound under its high one, so a parent no larger than the
            // base leaves the target unclamped. With a parent from 0 to 1000 and a base 200 wide,
            // a press at 30 puts the centre at 100.
            if (parent.Size().x > half.x * 2.0f && parent.Size().y > half.y * 2.0f) {
                target = {std::clamp(target.x, parent.min.x + half.x, parent.max.x - half.x),
                          std::clamp(target.y, parent.min.y + half.y, parent.max.y - half.y)};
            }
        }
        // Positions come in screen units but the shift is in the joystick's own: at a scale of 2,
        // a distance of 60 is a shift of 30.
        const Vector2 unit = own ? own->Scale() : Vector2{1.0f, 1.0f};
        Shift({Divided(target.x - pressCenter_.x, unit.x), Divided(target.y - pressCenter_.y, unit.y)});
        pressCenter_ = target;
    }
    ShowImages(true);
    // Follow comes after the shift, as it places the stick with shift_ and measures from
    // pressCenter_. A press away from the centre therefore steers at once.
    Follow(pointer.position);
    return true;
}

void OnScreenJoystick::OnPointerMove(const UiPointer& pointer) {
    if (pointer_ == pointer.id) {
        Follow(pointer.position);
    }
}

void OnScreenJoystick::OnPointerUp(const UiPointer& pointer, bool /*cancelled*/) {
    if (pointer_ == pointer.id) {
        Release();
    }
}

void OnScreenJoystick::Follow(Vector2 position) {
    // Offsets are in the joystick's own units, which its children's positions are measured in.
    const RectTransform* own = Own();
    const Vector2 unit = own ? own->Scale() : Vector2{1.0f, 1.0f};
    const float range = std::max(0.0f, movementRange);
    const Vector2 offset{std::clamp(Divided(position.x - pressCenter_.x, unit.x), -range, range),
                         std::clamp(Divided(position.y - pressCenter_.y, unit.y), -range, range)};
    // Each axis is limited alone, so a corner gives 1 on both. With a range of 50 and a scale of
    // 2, a drag of 60 is an offset of 30 and a value of 0.6; a range of zero gives zero.
    value_ = range > 0.0f ? offset / range : Vector2{};
    if (RectTransform* stick = StickTransform()) {
        stick->anchoredPosition = stickRest_ + shift_ + offset;
        UiLayout::PlaceAgain(stick->Object());
    }
    InputAxes::Publish(horizontalAxis, value_.x, this);
    InputAxes::Publish(verticalAxis, value_.y, this);
}

// The axes are withdrawn before the check, so OnDisable clears them even with no finger held.
// Shifting by the opposite of shift_ brings it to zero and the base back to its rest.
void OnScreenJoystick::Release() {
    InputAxes::Withdraw(this);
    value_ = {};
    if (!Held()) {
        return;
    }
    pointer_.reset();
    Shift(-shift_);
    if (RectTransform* stick = StickTransform()) {
        stick->anchoredPosition = stickRest_;
        UiLayout::PlaceAgain(stick->Object());
    }
    ShowImages(!hideOnRelease);
}

// The shift is added up even when there is no separate base to move, because Follow uses it to
// place the stick.
void OnScreenJoystick::Shift(Vector2 by) {
    shift_ = shift_ + by;
    RectTransform* base = BaseTransform();
    if (base && base != Own()) {
        base->anchoredPosition = baseRest_ + shift_;
        UiLayout::PlaceAgain(base->Object());
    }
}

void OnScreenJoystick::ShowImages(bool shown) {
    for (const Handle<UIImage>* image : {&baseImage, &stickImage}) {
        if (*image) {
            (*image)->SetEnabled(shown);
        }
    }
}

} // namespace Engine
