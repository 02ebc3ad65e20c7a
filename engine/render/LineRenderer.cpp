/*
 * Holds a line's two ends and draws it through the renderer in screen pixels. Points are taken as
 * world positions or first carried through the object's transform, depending on `useWorldSpace`.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"

namespace Engine {

void LineRenderer::SetPosition(int index, Vector2 position) {
    (index == 0 ? startPosition : endPosition) = position;
}

void LineRenderer::SetPositions(Vector2 start, Vector2 end) {
    startPosition = start;
    endPosition = end;
}

void LineRenderer::SetColors(const Color& start, const Color& end) {
    startColor = start;
    endColor = end;
}

Vector2 LineRenderer::WorldStart() const {
    return useWorldSpace ? startPosition : Object().TransformPoint(startPosition);
}

Vector2 LineRenderer::WorldEnd() const {
    return useWorldSpace ? endPosition : Object().TransformPoint(endPosition);
}

void LineRenderer::Draw(WorldDrawContext& context) const {
    const float pixelsPerUnit = context.view.PixelsPerUnit();
    // Widths need the same scale as the points: 0.1 units at 72 pixels per unit is 7.2 pixels.
    context.renderer.DrawLine(context.view.WorldToScreen(WorldStart()),
                              context.view.WorldToScreen(WorldEnd()), startWidth * pixelsPerUnit,
                              endWidth * pixelsPerUnit, startColor, endColor);
}

} // namespace Engine
