/*
 * Draws a sprite, or a plain quad without one, into the element's rectangle. Draw converts the
 * rectangle to pixels, asks the shared sprite source for a texture of about that size, fits the
 * area to the sprite's shape if wanted and then cuts it to the fill amount. While no source is
 * set, a named sprite counts as not found.
 */
#include "engine/ui/UIImage.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine {

namespace {

SpriteSource& Source() {
    static SpriteSource source;
    return source;
}

// The smaller ratio fits both sides: a 100 by 50 sprite in a 200 by 200 area is scaled by 2 to 200
// by 100 and starts 50 pixels down.
PixelRect FitAspect(const PixelRect& area, Vector2 spriteSize) {
    if (spriteSize.x <= 0.0f || spriteSize.y <= 0.0f || area.width <= 0.0f || area.height <= 0.0f) {
        return area;
    }
    const float scale = std::min(area.width / spriteSize.x, area.height / spriteSize.y);
    const Vector2 size = spriteSize * scale;
    return {area.x + (area.width - size.x) * 0.5f, area.y + (area.height - size.y) * 0.5f, size.x, size.y};
}

} // namespace

void UIImage::SetSpriteSource(SpriteSource source) {
    Source() = std::move(source);
}

std::optional<UiSprite> UIImage::FindSprite(Vector2 pixelSize, Renderer& renderer) {
    if (sprite.empty()) {
        return std::nullopt;
    }
    std::optional<UiSprite> found = Source() ? Source()(sprite, pixelSize, renderer) : std::nullopt;
    // Draw looks the sprite up each time, so warned_ keeps a missing one from filling the log.
    if (!found && !warned_) {
        warned_ = true;
        Log::Warning("UI image \"" + Object().Name() + "\": no sprite \"" + sprite +
                     "\"; drawn as a plain quad");
    }
    return found;
}

void UIImage::Draw(Renderer& renderer, const Canvas& canvas) {
    const RectTransform* transform = Transform();
    if (!transform) {
        return;
    }
    PixelRect area = canvas.ToPixels(transform->Rect());
    const std::optional<UiSprite> found = FindSprite({area.width, area.height}, renderer);
    if (found && preserveAspect) {
        area = FitAspect(area, found->size);
    }
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fill <= 0.0f || area.width <= 0.0f || area.height <= 0.0f) {
        return;
    }
    // fill shortens both the quad and the part of the texture shown, so the picture is cut off
    // rather than squeezed: 0.25 shows its left quarter at normal scale.
    renderer.DrawQuad(found ? found->texture : 0, {area.x, area.y}, {area.width * fill, area.height},
                      {0.0f, 0.0f}, 0.0f, DrawColor(), {0.0f, 0.0f, fill, 1.0f});
}

} // namespace Engine
