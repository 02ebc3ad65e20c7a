#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPadding.h"

namespace Engine {

// Places the active children of its object one after another inside the padding, from the top-left
// corner. Children keep their pivots; their anchors move to the group's top-left corner.
class LayoutGroup : public Component, public LayoutController {
public:
    UiPadding padding;

protected:
    // Each active child's rectangle in child order, walked in place: groups arrange on every pass, which must
    // not allocate.
    template <class Visit> void EachArrangedChild(Visit&& visit) const {
        for (SceneObject* child : Object().Children()) {
            if (child->ActiveSelf()) {
                if (auto* transform = child->GetComponent<RectTransform>()) {
                    visit(*transform);
                }
            }
        }
    }
    // The space inside the padding, in the group's own units.
    Vector2 InnerSize() const;
    // Puts a child at an offset from the top-left of the space inside the padding (x right, y down).
    void PlaceChild(RectTransform& child, Vector2 offset, Vector2 size) const;
};

// A row or a column with a gap between children; across the line they may be stretched to fill it.
class StackLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool stretchChildren = true;

    void ArrangeChildren() override;

protected:
    virtual bool Vertical() const = 0;
};

} // namespace Engine
