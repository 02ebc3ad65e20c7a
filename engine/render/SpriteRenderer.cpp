/*
 * Draws one sprite as a single textured quad, turning the object's pose and scale into screen
 * pixels. The library is asked for the definition first, since its size decides which level of
 * detail to request as a texture.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void SpriteRenderer::Draw(WorldDrawContext& context) const {
    if (sprite.empty()) {
        return;
    }
    const ShapeDefinition* definition = context.sprites.Definition(sprite);
    // The size divides below, so both sides must be positive.
    if (!definition || definition->size.x <= 0.0f || definition->size.y <= 0.0f) {
        return;
    }
    const Vector2 scale = Object().LossyScale();
    const Vector2 ownSize = size.x > 0.0f && size.y > 0.0f ? size : definition->size;
    const Vector2 worldSize{ownSize.x * std::abs(scale.x), ownSize.y * std::abs(scale.y)};
    const float pixelsPerUnit = context.view.PixelsPerUnit();
    // The more stretched axis picks the detail: a 2 by 1 sprite drawn 4 by 1 at 50 pixels per unit
    // asks for 100.
    const float spritePixels =
        std::max(worldSize.x / definition->size.x, worldSize.y / definition->size.y) * pixelsPerUnit;
    const TextureId texture = context.sprites.Texture(sprite, spritePixels);
    if (texture == 0) {
        return;
    }
    // A flip and a negative scale cancel out.
    const bool mirrorX = flipX != (scale.x < 0.0f);
    const bool mirrorY = scale.y < 0.0f;
    // The sprite's pivot counts from its bottom-left corner, the screen's from the top-left.
    const Vector2 pivot{mirrorX ? 1.0f - definition->pivot.x : definition->pivot.x,
                        mirrorY ? definition->pivot.y : 1.0f - definition->pivot.y};
    // A mirrored axis starts at 1 and runs back with extent -1.
    const PixelRect uv{mirrorX ? 1.0f : 0.0f, mirrorY ? 1.0f : 0.0f, mirrorX ? -1.0f : 1.0f,
                       mirrorY ? -1.0f : 1.0f};
    const Pose pose = Object().WorldPose();
    context.renderer.DrawQuad(texture, context.view.WorldToScreen(pose.position), worldSize * pixelsPerUnit,
                              pivot, -pose.rotation, color, uv);
}

} // namespace Engine
