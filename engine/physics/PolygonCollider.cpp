/*
 * Turns the outline in points into convex pieces that Box2D can take, each with at most
 * b2_maxPolygonVertices corners, falling back to the convex hull.
 */
#include "engine/physics/PolygonCollider.h"

#include "engine/physics/Box2DConvert.h"
#include "engine/physics/ConvexDecomposition.h"
#include "engine/platform/Log.h"

namespace Engine {

std::vector<Collider::Piece> PolygonCollider::Pieces() const {
    if (points.size() < 3) {
        Log::Warning(Label() + ": a polygon needs at least 3 points; it has " +
                     std::to_string(points.size()));
        return {};
    }
    std::vector<std::vector<Vector2>> outlines = SplitConvex(points, b2_maxPolygonVertices);
    if (outlines.empty()) {
        Log::Warning(Label() +
                     ": the outline crosses itself or has no area; its convex hull is used instead");
        // The hull can have too many corners as well, so it is split too; if that gives nothing,
        // the collider gets no pieces.
        outlines = SplitConvex(ConvexHull(points), b2_maxPolygonVertices);
    }
    std::vector<Piece> pieces;
    for (std::vector<Vector2>& outline : outlines) {
        pieces.push_back({std::move(outline), {}, 0.0f});
    }
    return pieces;
}

} // namespace Engine
