#pragma once

#include "engine/core/Math.h"

#include <cstddef>
#include <vector>

namespace Engine {

// Polygon work for colliders: Box2D takes only convex polygons of a few corners.

// Positive for a counter-clockwise outline.
float SignedArea(const std::vector<Vector2>& polygon);

// Counter-clockwise, without collinear corners; a point within `weld` of one already taken is dropped.
std::vector<Vector2> ConvexHull(const std::vector<Vector2>& points, float weld = 0.0f);

// Cuts a simple outline of either winding into counter-clockwise convex pieces of at most maxCorners
// corners each. Empty when the outline crosses itself or has no area.
std::vector<std::vector<Vector2>> SplitConvex(const std::vector<Vector2>& outline, size_t maxCorners);

} // namespace Engine
