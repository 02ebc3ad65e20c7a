#pragma once

#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace Engine {

class SceneObject;

// A whole layout pass over a subtree: rectangles are placed top-down, layout controllers arrange their
// children first and adjust after their subtree. Inactive objects and nested canvases are left alone. A
// canvas's own pass (CanvasTree) makes the same calls in the same order but places only what moved.
class UiLayout {
public:
    // An object without a RectTransform fills its parent.
    static void Place(SceneObject& object, const UiRect& parentRect, Vector2 parentScale);
    // The subtree again, from the parent rectangle the last pass gave the object.
    static void PlaceAgain(SceneObject& object);
};

} // namespace Engine
