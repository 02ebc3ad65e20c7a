#pragma once

#include "engine/core/Math.h"

#include <algorithm>

namespace Engine {

// A rectangle in canvas units: min is the bottom-left corner, y grows upwards as in the world.
struct UiRect {
    Vector2 min;
    Vector2 max;

    constexpr Vector2 Size() const { return max - min; }
    constexpr Vector2 Center() const { return (min + max) * 0.5f; }
    constexpr bool Contains(Vector2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    // The part both rectangles cover; an empty overlap has a size of zero.
    UiRect Intersect(const UiRect& other) const {
        const Vector2 low{std::max(min.x, other.min.x), std::max(min.y, other.min.y)};
        const Vector2 high{std::max(low.x, std::min(max.x, other.max.x)),
                           std::max(low.y, std::min(max.y, other.max.y))};
        return {low, high};
    }
    // Grown or shrunk by a factor about its centre.
    constexpr UiRect ScaledAboutCenter(float factor) const {
        const Vector2 half = Size() * (0.5f * factor);
        return {Center() - half, Center() + half};
    }
    constexpr bool operator==(const UiRect&) const = default;
};

// Component-wise product, for per-axis scales.
constexpr Vector2 PerAxisProduct(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

} // namespace Engine
