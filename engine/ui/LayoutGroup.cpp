/*
 * Turns offsets measured from a group's top-left corner into anchored positions for its children.
 * ArrangeChildren only writes the children's fields; their rectangles follow when the layout pass
 * places them afterwards.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

Vector2 LayoutGroup::InnerSize() const {
    const auto* own = Object().GetComponent<RectTransform>();
    const Vector2 size = own ? own->LocalSize() : Vector2{};
    return {size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
}

void LayoutGroup::PlaceChild(RectTransform& child, Vector2 offset, Vector2 size) const {
    child.anchorMin = {0.0f, 1.0f};
    child.anchorMax = {0.0f, 1.0f};
    child.sizeDelta = size;
    const Vector2 scaled = PerAxisProduct(size, child.Object().LocalScale());
    // Offsets run down while canvas y runs up, hence the minus. Unscaled and without padding, a
    // 100 by 40 child with a centred pivot at offset (0, 0) gets (50, -20).
    child.anchoredPosition = {padding.left + offset.x + scaled.x * child.pivot.x,
                              -(padding.top + offset.y + scaled.y * (1.0f - child.pivot.y))};
}

void StackLayoutGroup::ArrangeChildren() {
    const Vector2 inner = InnerSize();
    float along = 0.0f;
    EachArrangedChild([&](RectTransform& child) {
        Vector2 size = child.sizeDelta;
        if (stretchChildren && Vertical()) {
            size.x = inner.x;
        } else if (stretchChildren) {
            size.y = inner.y;
        }
        PlaceChild(child, Vertical() ? Vector2{0.0f, along} : Vector2{along, 0.0f}, size);
        // A child scaled by 2 takes twice its size along the line, so the next one starts after
        // the scaled extent.
        const Vector2 scaled = PerAxisProduct(size, child.Object().LocalScale());
        along += (Vertical() ? scaled.y : scaled.x) + spacing;
    });
}

} // namespace Engine
