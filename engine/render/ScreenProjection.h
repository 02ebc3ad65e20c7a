#pragma once

#include "engine/core/Math.h"

namespace Engine {

// How an orthographic camera maps the world (y up) onto a picture of pixels (y down, origin top left):
// the camera's position lands in the middle and `halfHeight` world units reach the top edge.
struct ScreenProjection {
    Vector2 center;
    float halfHeight = 5.0f;
    Vector2 outputSize{1280.0f, 720.0f};

    float PixelsPerUnit() const { return halfHeight > 0.0f ? outputSize.y / (2.0f * halfHeight) : 0.0f; }

    Vector2 WorldToScreen(Vector2 world) const {
        const float scale = PixelsPerUnit();
        return {outputSize.x * 0.5f + (world.x - center.x) * scale,
                outputSize.y * 0.5f - (world.y - center.y) * scale};
    }

    Vector2 ScreenToWorld(Vector2 screen) const {
        const float scale = PixelsPerUnit();
        if (scale <= 0.0f) {
            return center;
        }
        return {center.x + (screen.x - outputSize.x * 0.5f) / scale,
                center.y - (screen.y - outputSize.y * 0.5f) / scale};
    }
};

} // namespace Engine
