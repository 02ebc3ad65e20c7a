#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// Any simple outline: a concave one or one of more than eight corners is cut into convex pieces.
class PolygonCollider : public Collider {
public:
    std::vector<Vector2> points;

protected:
    std::vector<Piece> Pieces() const override;
};

} // namespace Engine
