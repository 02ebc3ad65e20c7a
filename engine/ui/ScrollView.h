#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/PointerHandler.h"

#include <optional>

namespace Engine {

class RectTransform;
class ScrollBar;

// Shows a part of a content rectangle larger than its viewport, moved by dragging a finger, by the
// mouse wheel or by a scroll bar. Value 0 shows the start of the content (top, or left when
// horizontal), 1 its end. The viewport should carry a RectMask so the rest is cut away.
class ScrollView : public Component, public PointerHandler, public LayoutController {
public:
    Handle<RectTransform> content;
    // The visible window; the scroll view's own rectangle when not set.
    Handle<RectTransform> viewport;
    Handle<ScrollBar> scrollBar;
    bool vertical = true;
    // UI units one wheel notch moves the content.
    float wheelStep = 40.0f;
    float value = 0.0f;

    void OnEnable() override;
    void OnDisable() override;

    void SetValue(float newValue);
    // How far the content reaches past the viewport along the scrolling direction, in canvas units.
    float Overflow() const { return overflow_; }

    void AfterLayout() override;
    bool OnPointerDown(const UiPointer& pointer) override;
    void OnPointerMove(const UiPointer& pointer) override;
    void OnPointerUp(const UiPointer& pointer, bool cancelled) override;
    bool OnScroll(Vector2 notches) override;
    bool TakesDrag() const override { return true; }

private:
    const RectTransform* Viewport() const;
    void MoveContent();
    void UpdateScrollBar();

    float overflow_ = 0.0f;
    std::optional<int64_t> pointer_;
    float dragStartValue_ = 0.0f;
    Vector2 dragStart_;
};

} // namespace Engine
