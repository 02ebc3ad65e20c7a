#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

namespace Engine {

std::vector<Collider::Piece> CapsuleCollider::Pieces() const {
    const bool vertical = direction != CapsuleDirection::Horizontal;
    const float thickness = vertical ? size.x : size.y;
    const float straight = std::max((vertical ? size.y : size.x) - thickness, 0.0f);
    const float radius = thickness * 0.5f;
    if (straight <= 0.0f) {
        return {Piece{{}, {}, radius}};
    }
    const Vector2 end = (vertical ? Vector2{0.0f, 1.0f} : Vector2{1.0f, 0.0f}) * (straight * 0.5f);
    return {Piece{{}, end, radius}, Piece{{}, -end, radius},
            Box({}, vertical ? Vector2{thickness, straight} : Vector2{straight, thickness})};
}

} // namespace Engine
