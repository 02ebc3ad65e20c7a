#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Renderer.h"

namespace Engine {

class Canvas;
class RectTransform;

// Something a canvas draws inside its object's rectangle: an image or a text.
class UiGraphic : public Component {
public:
    Color color;
    // Whether presses on the graphic stop here rather than reaching what lies beneath.
    bool raycastTarget = true;

    virtual void Draw(Renderer& renderer, const Canvas& canvas) = 0;

    // The colour drawn: color times the tint a button gives its state.
    Color DrawColor() const;
    void SetStateTint(const Color& tint) { stateTint_ = tint; }
    RectTransform* Transform() const;

private:
    Color stateTint_;
    // Found once: graphics are asked for their rectangle at every drawing and every press.
    mutable Handle<RectTransform> transform_;
};

} // namespace Engine
