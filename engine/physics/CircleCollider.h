/*
 * Gives the collider one circle, centred on its offset, without polygon corners.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

class CircleCollider : public Collider {
public:
    float radius = 0.5f;

protected:
    std::vector<Piece> Pieces() const override { return {Piece{{}, {}, radius}}; }
};

} // namespace Engine
