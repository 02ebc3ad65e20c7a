/*
 * Works out the colour a graphic is drawn with and finds the rectangle it is drawn in.
 */
#include "engine/ui/UiGraphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

Color UiGraphic::DrawColor() const {
    // Alpha is multiplied too: 0.5 under a tint alpha of 0.5 draws at 0.25.
    return {color.r * stateTint_.r, color.g * stateTint_.g, color.b * stateTint_.b, color.a * stateTint_.a};
}

RectTransform* UiGraphic::Transform() const {
    // An empty handle is looked up again, so a failed search is not remembered.
    if (!transform_) {
        transform_ = Object().GetComponent<RectTransform>();
    }
    return transform_.Get();
}

} // namespace Engine
