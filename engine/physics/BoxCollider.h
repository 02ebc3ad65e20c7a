#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider : public Collider {
public:
    Vector2 size{1.0f, 1.0f};
    // Turns the box within the object, in degrees.
    float angle = 0.0f;

protected:
    std::vector<Piece> Pieces() const override { return {Box({}, size, angle)}; }
};

} // namespace Engine
