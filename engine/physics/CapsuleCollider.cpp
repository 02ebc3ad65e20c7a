#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

namespace Engine {

namespace {

// Thinner than this Box2D cannot hull the core.
constexpr float MinimumCore = 0.005f;

} // namespace

std::vector<Collider::Piece> CapsuleCollider::Pieces() const {
    const bool vertical = direction != CapsuleDirection::Horizontal;
    const float thickness = vertical ? size.x : size.y;
    const float straight = std::max((vertical ? size.y : size.x) - thickness, 0.0f);
    const float radius = thickness * 0.5f;
    if (straight <= 0.0f) {
        return {Piece{{}, {}, radius}};
    }
    // One shape, not two circles and a box: a thin core rounded by the rest of the radius, so a limb makes
    // one fixture, one contact per touch and a smooth outline where the circles met the box.
    const float core = std::min(radius, std::max(radius * CoreShare, MinimumCore));
    // The core runs a little longer than the straight part, so the rounded ends reach as far as the circles
    // did.
    const float length = straight + core * 2.0f;
    Piece piece = Box({}, vertical ? Vector2{core * 2.0f, length} : Vector2{length, core * 2.0f});
    piece.radius = radius - core;
    return {piece};
}

} // namespace Engine
