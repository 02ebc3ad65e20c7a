#pragma once

#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

#include <cstdint>
#include <optional>

namespace Engine {

// One pointer as the canvas passes it on: the finger id (the mouse is -1), where it is on the
// canvas and on the screen, and where it went down.
struct UiPointer {
    int64_t id = 0;
    Vector2 position;
    Vector2 pixel;
    Vector2 pressPosition;
};

// A UI component that takes presses. The canvas gives a press to the topmost thing under the
// pointer: a graphic that blocks presses hands it to the nearest handler on its object or above,
// and a handler that accepts it gets every later move and the release of that pointer.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    // A catching area apart from the object's graphics (a joystick's touch zone); none by default.
    virtual std::optional<UiRect> TouchArea() const { return std::nullopt; }
    // False passes the press on to what lies beneath.
    virtual bool OnPointerDown(const UiPointer& pointer) = 0;
    virtual void OnPointerMove(const UiPointer& /*pointer*/) {}
    // Also called, with cancelled set, when the finger was lost or another handler took the drag over.
    virtual void OnPointerUp(const UiPointer& /*pointer*/, bool /*cancelled*/) {}
    // A mouse wheel turn over the object, in notches; false passes it to the handlers above.
    virtual bool OnScroll(Vector2 /*notches*/) { return false; }
    // A handler that lets a drag pass to a scrolling parent once the pointer has moved far enough.
    virtual bool YieldsDrag() const { return false; }
    // A handler that takes such drags over.
    virtual bool TakesDrag() const { return false; }
};

} // namespace Engine
