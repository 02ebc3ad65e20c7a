/*
 * Computes per-pixel shape coverage in two ways. The distance functions give a pixel centre's
 * distance to a shape, which FromDistance turns into coverage, while Polygon measures area
 * directly: it slices each pixel row into sub-scanlines, ScanSubRow finds where the outline
 * crosses each one, and AddSpan adds the stretches inside. PolylineDistances keeps the smallest
 * segment distance per pixel. Both fill functions reset the caller's buffer first and lay it out
 * as Rect::Index expects; nothing is kept between calls.
 */
#include "engine/render/ShapeCoverage.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr int SubRows = 16;

// NaN and out-of-range values land on the limits instead of being undefined casts.
int ClampToIndex(float value, int low, int high) {
    // NaN fails this comparison and returns `low`, so an area with NaN corners becomes an empty
    // Rect.
    if (!(value > static_cast<float>(low))) {
        return low;
    }
    return value < static_cast<float>(high) ? static_cast<int>(value) : high;
}

// A winding of 2, as where a star overlaps itself, is inside for NonZero but a hole for EvenOdd.
// The bit test also works for negative windings.
bool Inside(int winding, FillRule rule) {
    return rule == FillRule::NonZero ? winding != 0 : (winding & 1) != 0;
}

// A span from 1.25 to 3.5 adds 0.75, 1 and 0.5 times the weight to pixels 1, 2 and 3.
void AddSpan(float* row, int width, float from, float to, float weight) {
    from = std::max(from, 0.0f);
    to = std::min(to, static_cast<float>(width));
    if (!(to > from)) {
        return;
    }
    const int last = std::min(static_cast<int>(std::ceil(to)), width);
    for (int i = static_cast<int>(from); i < last; ++i) {
        const float left = std::max(from, static_cast<float>(i));
        const float right = std::min(to, static_cast<float>(i + 1));
        row[i] += weight * (right - left);
    }
}

struct Crossing {
    float x;
    int direction;
};

// One sub-scanline: the spans inside the polygon under the fill rule, added to `row` (x relative to `rect`).
void ScanSubRow(const std::vector<Vector2>& points, FillRule rule, float sampleY,
                const ShapeCoverage::Rect& rect, float* row, std::vector<Crossing>& crossings) {
    crossings.clear();
    for (size_t i = 0; i < points.size(); ++i) {
        const Vector2 a = points[i];
        const Vector2 b = points[(i + 1) % points.size()];
        // The test is half-open, so a vertex exactly on the sample line is not counted twice as
        // the outline passes through it. Horizontal edges never pass, which keeps the division
        // below from dividing by zero.
        if ((a.y <= sampleY) != (b.y <= sampleY)) {
            // Doubles keep far-off points from overflowing to infinities that would break the sort; the clamp
            // keeps the order, so the winding stays right.
            const double x = a.x + (static_cast<double>(sampleY) - a.y) * (static_cast<double>(b.x) - a.x) /
                                       (static_cast<double>(b.y) - a.y);
            const double width = rect.Width();
            // An edge left of the rectangle is parked at -1 rather than dropped, because it must
            // still switch the winding on before column 0.
            crossings.push_back(
                {static_cast<float>(std::clamp(x - rect.x0, -1.0, width + 1.0)), b.y > a.y ? 1 : -1});
        }
    }
    std::sort(crossings.begin(), crossings.end(),
              [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
    int winding = 0;
    for (size_t k = 0; k < crossings.size(); ++k) {
        // The winding is read before crossing k is added, so it describes the gap between k - 1
        // and k. Gaps do not overlap, so a full pixel sums to 16 times 1/16.
        if (k > 0 && Inside(winding, rule)) {
            AddSpan(row, rect.Width(), crossings[k - 1].x, crossings[k].x, 1.0f / SubRows);
        }
        winding += crossings[k].direction;
    }
}

} // namespace

// Rounds outwards: 1.2 to 3.5 gives pixels 1 up to 4. An area wholly outside `clip` collapses onto
// one limit and is empty.
ShapeCoverage::Rect ShapeCoverage::Rect::Covering(Vector2 low, Vector2 high, const Rect& clip) {
    return {
        ClampToIndex(std::floor(low.x), clip.x0, clip.x1), ClampToIndex(std::floor(low.y), clip.y0, clip.y1),
        ClampToIndex(std::ceil(high.x), clip.x0, clip.x1), ClampToIndex(std::ceil(high.y), clip.y0, clip.y1)};
}

// A centre on the edge gives 0.5 without feather. With feather 4 the fade runs from 0 at distance
// 0.5 to 1 at -3.5, passing 0.5 at -1.5.
float ShapeCoverage::FromDistance(float distance, float feather) {
    if (feather <= 1.0f) {
        return std::clamp(0.5f - distance, 0.0f, 1.0f);
    }
    const float t = std::clamp((0.5f - distance) / feather, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Divides by the radii, so both must be nonzero. For a circle of radius 4 and p = (6, 0), k0 is
// 1.5 and k1 0.375, giving 2.
float ShapeCoverage::EllipseDistance(Vector2 p, Vector2 radii) {
    const float k0 = Vector2{p.x / radii.x, p.y / radii.y}.Length();
    const float k1 = Vector2{p.x / (radii.x * radii.x), p.y / (radii.y * radii.y)}.Length();
    // At the centre k1 is 0 and the quotient undefined; the nearest edge is the smaller radius
    // away.
    if (k1 <= 0.0f) {
        return -std::min(radii.x, radii.y);
    }
    return k0 * (k0 - 1.0f) / k1;
}

// Measures to a box shrunk by the corner radius, then subtracts that radius to round the corners.
// The radius is capped at half the shorter side.
float ShapeCoverage::BoxDistance(Vector2 p, Vector2 half, float cornerRadius) {
    const float radius = std::min(cornerRadius, std::min(half.x, half.y));
    const Vector2 q{std::abs(p.x) - half.x + radius, std::abs(p.y) - half.y + radius};
    const Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float ShapeCoverage::SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const Vector2 ap = p - a;
    const float lengthSquared = ab.SquaredLength();
    // A segment of zero length is measured as the point `a`.
    const float t =
        lengthSquared > 0.0f ? std::clamp(Vector2::Dot(ap, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return (ap - ab * t).Length();
}

void ShapeCoverage::Polygon(const std::vector<Vector2>& points, FillRule rule, const Rect& rect,
                            std::vector<float>& coverage) {
    coverage.assign(static_cast<size_t>(rect.Width()) * static_cast<size_t>(rect.Height()), 0.0f);
    std::vector<Crossing> crossings;
    for (int y = rect.y0; y < rect.y1; ++y) {
        float* row = &coverage[rect.Index(rect.x0, y)];
        for (int sub = 0; sub < SubRows; ++sub) {
            const float sampleY = static_cast<float>(y) + (static_cast<float>(sub) + 0.5f) / SubRows;
            ScanSubRow(points, rule, sampleY, rect, row, crossings);
        }
    }
}

void ShapeCoverage::PolylineDistances(const std::vector<Vector2>& points, bool closed, const Rect& rect,
                                      float reach, std::vector<float>& distances) {
    distances.assign(static_cast<size_t>(rect.Width()) * static_cast<size_t>(rect.Height()),
                     2.0f * reach + 2.0f);
    // The max keeps an empty list from wrapping the unsigned count; a closed line adds the segment
    // from last point to first.
    const size_t segments = closed ? points.size() : std::max<size_t>(points.size(), 1) - 1;
    for (size_t i = 0; i < segments; ++i) {
        const Vector2 a = points[i];
        const Vector2 b = points[(i + 1) % points.size()];
        const Rect box = Rect::Covering({std::min(a.x, b.x) - reach, std::min(a.y, b.y) - reach},
                                        {std::max(a.x, b.x) + reach, std::max(a.y, b.y) + reach}, rect);
        for (int y = box.y0; y < box.y1; ++y) {
            for (int x = box.x0; x < box.x1; ++x) {
                float& nearest = distances[rect.Index(x, y)];
                nearest = std::min(nearest, SegmentDistance(PixelCentre(x, y), a, b));
            }
        }
    }
}

} // namespace Engine
