#pragma once

#include "engine/core/Math.h"
#include "engine/render/ShapeDefinition.h"

#include <vector>

namespace Engine {

// How much of each pixel a shape covers, in pixel units (y down, pixel (x, y) spans x..x+1, y..y+1).
// Distances are signed: negative inside the shape.
class ShapeCoverage {
public:
    // Half-open rectangle of pixels.
    struct Rect {
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;

        int Width() const { return x1 - x0; }
        int Height() const { return y1 - y0; }
        size_t Index(int x, int y) const {
            return static_cast<size_t>(y - y0) * static_cast<size_t>(Width()) + static_cast<size_t>(x - x0);
        }
        // The pixels touching the area from `low` to `high`, inside `clip`.
        static Rect Covering(Vector2 low, Vector2 high, const Rect& clip);
    };

    static Vector2 PixelCentre(int x, int y) {
        return {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
    }

    // Coverage of a pixel whose centre lies `distance` outside an edge: a one-pixel linear ramp (a box
    // filter across a straight edge), widened to a smooth fade inside the edge where `feather` exceeds 1.
    static float FromDistance(float distance, float feather);

    // Exact for circles; for other ellipses exact at the edge, which is all anti-aliasing needs.
    static float EllipseDistance(Vector2 p, Vector2 radii);
    static float BoxDistance(Vector2 p, Vector2 half, float cornerRadius);
    static float SegmentDistance(Vector2 p, Vector2 a, Vector2 b);

    // Fills `coverage` (one value per pixel of `rect`, row by row) with 16 sub-scanlines a row and exact
    // horizontal coverage.
    static void Polygon(const std::vector<Vector2>& points, FillRule rule, const Rect& rect,
                        std::vector<float>& coverage);

    // Fills `distances` (one per pixel of `rect`) with the distance to the nearest segment; pixels farther
    // than `reach` from every segment are not measured and hold more than `reach`.
    static void PolylineDistances(const std::vector<Vector2>& points, bool closed, const Rect& rect,
                                  float reach, std::vector<float>& distances);
};

} // namespace Engine
