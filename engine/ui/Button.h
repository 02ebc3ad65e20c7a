#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiCall.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace Engine {

class UiGraphic;

// Takes presses of a finger or the mouse. A click is a press that is also released over the button.
// While pressed the target graphic is tinted; a button that is not interactable is tinted and
// ignores presses but still keeps them from what lies beneath.
class Button : public Component, public PointerHandler {
public:
    bool interactable = true;
    // The graphic tinted by the button's state; the first graphic of the object when not set.
    Handle<UiGraphic> targetGraphic;
    Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
    std::vector<UiCall> onClick;
    std::vector<UiCall> onPointerDown;
    std::vector<UiCall> onPointerUp;
    // For code: runs after the calls of onClick.
    std::function<void()> clicked;

    void OnDisable() override;
    void OnLateFrame(float deltaTime) override;

    bool OnPointerDown(const UiPointer& pointer) override;
    void OnPointerMove(const UiPointer& pointer) override;
    void OnPointerUp(const UiPointer& pointer, bool cancelled) override;
    bool YieldsDrag() const override { return true; }

    // What a click does, for keys and tests as much as for pointers.
    void Click();
    bool Pressed() const { return pointer_.has_value() && inside_; }

private:
    bool Inside(Vector2 position) const;
    UiGraphic* Graphic() const;

    std::optional<int64_t> pointer_;
    bool inside_ = false;
    // The object's own graphic, found once: the lookup by cast was most of a button's frame.
    mutable Handle<UiGraphic> ownGraphic_;
};

} // namespace Engine
