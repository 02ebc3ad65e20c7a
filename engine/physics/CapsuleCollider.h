#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

enum class CapsuleDirection { Vertical = 0, Horizontal = 1 };

// Two circles joined by a box: several fixtures that still make one collider and one contact.
class CapsuleCollider : public Collider {
public:
    // Full width and height, the rounded ends included.
    Vector2 size{0.5f, 1.0f};
    CapsuleDirection direction = CapsuleDirection::Vertical;

protected:
    std::vector<Piece> Pieces() const override;
};

} // namespace Engine
