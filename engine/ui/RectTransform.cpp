/*
 * Computes a rectangle in canvas units from the parent's rectangle and scale, and remembers the
 * inputs so that a later pass can tell whether placing again is needed.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"

namespace Engine {

RectTransform::Inputs RectTransform::CurrentInputs() const {
    return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, Object().LocalScale()};
}

void RectTransform::Place(const UiRect& parentRect, Vector2 parentScale) {
    placed_ = CurrentInputs();
    everPlaced_ = true;
    parentRect_ = parentRect;
    parentScale_ = parentScale;
    const Vector2 low = parentRect.min + PerAxisProduct(parentRect.Size(), anchorMin);
    const Vector2 high = parentRect.min + PerAxisProduct(parentRect.Size(), anchorMax);
    // With a parent from 0 to 200, anchors and pivot at 0.5, position 10, size 100 and scales of
    // 1, the anchor point is 100, the pivot lands on 110 and the rectangle spans 60 to 160.
    const Vector2 anchorPoint = low + PerAxisProduct(high - low, pivot);
    const Vector2 pivotPosition = anchorPoint + PerAxisProduct(anchoredPosition, parentScale);
    const Vector2 ownScale = Object().LocalScale();
    const Vector2 size = PerAxisProduct((high - low) + PerAxisProduct(sizeDelta, parentScale), ownScale);
    rect_.min = pivotPosition - PerAxisProduct(size, pivot);
    rect_.max = rect_.min + size;
    scale_ = PerAxisProduct(parentScale, ownScale);
}

Vector2 RectTransform::LocalSize() const {
    const Vector2 size = rect_.Size();
    // An axis scaled to zero reports size 0 instead of dividing by zero.
    return {scale_.x != 0.0f ? size.x / scale_.x : 0.0f, scale_.y != 0.0f ? size.y / scale_.y : 0.0f};
}

void RectTransform::Stretch() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    anchoredPosition = {};
    sizeDelta = {};
}

} // namespace Engine
