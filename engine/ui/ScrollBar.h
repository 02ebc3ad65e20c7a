#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/PointerHandler.h"

#include <functional>
#include <optional>

namespace Engine {

class RectTransform;

// A bar with a handle that slides along it. Value 0 puts the handle at the top (or the left),
// 1 at the bottom (or the right); size is the handle's share of the bar. Pressing or dragging on
// the bar centres the handle on the pointer.
class ScrollBar : public Component, public PointerHandler, public LayoutController {
public:
    // The sliding handle; its parent's rectangle is the track it slides along.
    Handle<RectTransform> handle;
    bool vertical = true;
    float value = 0.0f;
    float size = 0.2f;
    bool interactable = true;
    // Called when a pointer moves the value, not when code sets it.
    std::function<void(float)> valueChanged;

    void SetValue(float newValue);
    void SetSize(float newSize);

    void ArrangeChildren() override;
    bool OnPointerDown(const UiPointer& pointer) override;
    void OnPointerMove(const UiPointer& pointer) override;
    void OnPointerUp(const UiPointer& pointer, bool cancelled) override;

private:
    void FollowPointer(Vector2 position);

    std::optional<int64_t> pointer_;
};

} // namespace Engine
