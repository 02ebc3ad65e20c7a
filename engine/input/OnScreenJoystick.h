#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandler.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Engine {

class RectTransform;
class UIImage;

// A stick on the screen that a finger drags, for phones. It sits on a UI object whose children are a
// base image (centred in the object) and a stick image. A press inside the touch zone (the base's
// rectangle when no zone is given) takes that finger; the stick then follows it up to movementRange UI
// units on each axis, and each axis is the stick's offset from rest divided by the range.
// Only while a finger holds it does the joystick publish its two named axes. When the finger lifts or
// is lost (cancelled, focus lost, joystick switched off) the stick returns to rest and the axes are
// withdrawn, so a later reader gets the keys or pads again, not a stale push.
// Each joystick follows one finger of its own, so two of them work at once with two fingers.
// A zone (a share of the parent's rectangle) lets a thumb find the stick without looking: a press anywhere
// in it takes the joystick. A fixed joystick then measures from its resting place; a floating one moves its
// base under the thumb first and goes back when the finger lifts.
class OnScreenJoystick : public Component, public PointerHandler {
public:
    Handle<UIImage> baseImage;
    Handle<UIImage> stickImage;
    // Width and height of the base, in UI units.
    int size = 200;
    float movementRange = 60.0f;
    Handle<RectTransform> touchZone;
    // Where presses take the joystick when no touchZone is given, as shares of the parent's rectangle from
    // its bottom left; empty keeps to the base. The base counts as well where it reaches outside.
    Vector2 zoneMin;
    Vector2 zoneMax;
    bool floating = false;
    // Shows base and stick only while a finger holds the joystick.
    bool hideOnRelease = false;
    std::string horizontalAxis = "P1Horizontal";
    std::string verticalAxis = "P1Vertical";

    void OnFirstFrame() override;
    void OnDisable() override;

    // Sizes the object and its base to size x size.
    void ApplySize();
    // Takes where the stick is now as where it rests, once the joystick has been placed.
    void RememberRestingPositions();

    bool Held() const { return pointer_.has_value(); }
    // The last values, -1 to 1 with y up; zero while nothing holds the joystick.
    Vector2 Value() const { return value_; }

    std::optional<UiRect> TouchArea() const override;
    bool OnPointerDown(const UiPointer& pointer) override;
    void OnPointerMove(const UiPointer& pointer) override;
    void OnPointerUp(const UiPointer& pointer, bool cancelled) override;

private:
    RectTransform* Own() const;
    RectTransform* BaseTransform() const;
    RectTransform* StickTransform() const;
    Vector2 RestCenter() const;
    void Follow(Vector2 position);
    void Release();
    void ShowImages(bool shown);
    void Shift(Vector2 by);
    std::optional<UiRect> ZoneRect() const;

    std::optional<int64_t> pointer_;
    Vector2 pressCenter_;
    Vector2 value_;
    Vector2 stickRest_;
    Vector2 baseRest_;
    // How far a floating base has moved from rest for the finger holding it, in the joystick's units.
    Vector2 shift_;
};

} // namespace Engine
