#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Portable.h"
#include "engine/ui/UiRect.h"

#include <cstdint>

namespace Engine {

// Where a UI object sits inside its parent's rectangle, in canvas units with y up. The anchors pick
// a point or a box of the parent by fractions (0, 0) bottom-left to (1, 1) top-right; the pivot is
// the point of the object, by fractions of its own size, that anchoredPosition moves away from the
// anchors; sizeDelta is the size beyond the anchor box (the whole size when both anchors agree).
// The object's local scale grows the rectangle about the pivot and scales everything beneath.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};

    // Computes the rectangle from the parent's, as the layout pass does top-down.
    void Place(const UiRect& parentRect, Vector2 parentScale);
    // The same again from the parent rectangle of the last pass, after a field changed mid-frame.
    void PlaceAgain() { Place(parentRect_, parentScale_); }

    // Results of the last layout pass, in canvas units.
    const UiRect& Rect() const { return rect_; }
    Vector2 PivotPosition() const { return rect_.min + PerAxisProduct(rect_.Size(), pivot); }
    // How many canvas units one unit of this object's own offsets spans, scales of every ancestor
    // and of the object itself multiplied.
    Vector2 Scale() const { return scale_; }
    // The same for the parent: what anchoredPosition and sizeDelta are measured in.
    Vector2 ParentScale() const { return parentScale_; }
    const UiRect& ParentRect() const { return parentRect_; }
    // The rectangle's size in its own units, before any scale.
    Vector2 LocalSize() const;

    // Fills the parent: anchors at the corners, no offsets.
    void Stretch();
    // Whether placing it in this parent rectangle would give the rectangle it already has: nothing it is
    // placed by (its fields, its object's scale, the parent's rectangle) changed since the last pass.
    bool IsPlacedFor(const UiRect& parentRect, Vector2 parentScale) const {
        return everPlaced_ &&
               (Differs(anchoredPosition, placed_.anchoredPosition) | Differs(sizeDelta, placed_.sizeDelta) |
                Differs(parentRect.min, parentRect_.min) | Differs(parentRect.max, parentRect_.max) |
                Differs(parentScale, parentScale_) | Differs(anchorMin, placed_.anchorMin) |
                Differs(anchorMax, placed_.anchorMax) | Differs(pivot, placed_.pivot) |
                Differs(Object().LocalScale(), placed_.ownScale)) == 0;
    }

private:
    struct Inputs {
        Vector2 anchorMin;
        Vector2 anchorMax;
        Vector2 pivot;
        Vector2 anchoredPosition;
        Vector2 sizeDelta;
        Vector2 ownScale;
        bool operator==(const Inputs&) const = default;
    };
    Inputs CurrentInputs() const;
    // Every pass asks every rectangle whether it moved, so its inputs are compared by their bits, a pair of
    // floats as one integer: a rectangle placed again from the same bits would come out the same.
    static uint64_t Differs(Vector2 a, Vector2 b) {
        return Portable::BitCast<uint64_t>(a) ^ Portable::BitCast<uint64_t>(b);
    }

    Inputs placed_;
    bool everPlaced_ = false;
    UiRect rect_;
    UiRect parentRect_;
    Vector2 scale_{1.0f, 1.0f};
    Vector2 parentScale_{1.0f, 1.0f};
};

} // namespace Engine
