#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

enum class CapsuleDirection { Vertical = 0, Horizontal = 1 };

// A rod with rounded ends: one rounded shape (a thin box whose outline grows by most of the radius).
class CapsuleCollider : public Collider {
public:
    // Full width and height, the rounded ends included.
    Vector2 size{0.5f, 1.0f};
    CapsuleDirection direction = CapsuleDirection::Vertical;

    // The share of the radius that is the box's own half width; the rest is rounding.
    static constexpr float CoreShare = 0.1f;

protected:
    std::vector<Piece> Pieces() const override;
};

} // namespace Engine
