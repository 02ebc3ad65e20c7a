#pragma once

#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace Engine {

class SceneObject;

// The layout pass of a canvas: rectangles are placed top-down, layout controllers arrange their
// children first and adjust after their subtree. Inactive objects and nested canvases are left alone.
class UiLayout {
public:
    // An object without a RectTransform fills its parent.
    static void Place(SceneObject& object, const UiRect& parentRect, Vector2 parentScale);
    // The subtree again, from the parent rectangle the last pass gave the object.
    static void PlaceAgain(SceneObject& object);
};

} // namespace Engine
