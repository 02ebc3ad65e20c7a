/*
 * Turns outlines and point clouds into counter-clockwise convex polygons. SplitConvex cleans the
 * outline, rejects one that crosses itself, settles the winding and returns the outline whole when
 * it already qualifies; otherwise it cuts it into triangles and glues these back together while
 * the result stays convex and small. The convexity test and the ear clipping work only on
 * counter-clockwise input, so the winding must be settled before either. ConvexHull stands apart
 * from that path and shares only the turn test.
 */
#include "engine/physics/ConvexDecomposition.h"

#include <algorithm>
#include <optional>

namespace Engine {

namespace {

using Outline = std::vector<Vector2>;

// Compared with Turn, which is twice a triangle's area, so this is an area and does not scale with
// the outline.
constexpr float Flat = 1e-9f;

// Positive for a left turn at b, negative for a right turn: (0, 0), (1, 0), (1, 1) gives 1.
float Turn(Vector2 a, Vector2 b, Vector2 c) {
    return Vector2::Cross(b - a, c - b);
}

const Vector2& At(const Outline& outline, size_t index) {
    return outline[index % outline.size()];
}

// Repeated points and corners on a straight line add nothing and confuse the convexity tests.
Outline WithoutRedundantCorners(Outline outline) {
    bool removed = true;
    while (removed && outline.size() >= 3) {
        removed = false;
        for (size_t i = 0; i < outline.size(); ++i) {
            const Vector2 previous = At(outline, i + outline.size() - 1);
            const Vector2 next = At(outline, i + 1);
            // A spike that runs out and straight back along the same line also has a turn of 0 and
            // is removed.
            if (outline[i] == next || std::abs(Turn(previous, outline[i], next)) <= Flat) {
                outline.erase(outline.begin() + static_cast<std::ptrdiff_t>(i));
                removed = true;
                // The neighbours have changed, so the scan starts over from the first corner.
                break;
            }
        }
    }
    return outline;
}

bool IsConvex(const Outline& outline) {
    for (size_t i = 0; i < outline.size(); ++i) {
        if (Turn(outline[i], At(outline, i + 1), At(outline, i + 2)) < -Flat) {
            return false;
        }
    }
    return true;
}

bool SegmentsTouch(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    const auto side = [](Vector2 p, Vector2 q, Vector2 r) { return Vector2::Cross(q - p, r - p); };
    const auto within = [](Vector2 p, Vector2 q, Vector2 r) {
        return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
               r.y <= std::max(p.y, q.y);
    };
    const float d1 = side(c, d, a), d2 = side(c, d, b), d3 = side(a, b, c), d4 = side(a, b, d);
    // A proper crossing: the ends of each segment lie strictly on opposite sides of the other.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) {
        return true;
    }
    // A touch: an end lies exactly on the other's line and within its bounding box, as (1, 0) does
    // on the segment from (0, 0) to (2, 0).
    return (d1 == 0 && within(c, d, a)) || (d2 == 0 && within(c, d, b)) || (d3 == 0 && within(a, b, c)) ||
           (d4 == 0 && within(a, b, d));
}

bool CrossesItself(const Outline& outline) {
    const size_t count = outline.size();
    for (size_t i = 0; i < count; ++i) {
        // Neighbouring edges share a corner and would count as touching, so they are left out, as
        // is the pair of first and last edge: in a square only edges 0 and 2, and 1 and 3, are
        // compared.
        for (size_t j = i + 2; j < count; ++j) {
            if (i == 0 && j == count - 1) {
                continue;
            }
            if (SegmentsTouch(outline[i], At(outline, i + 1), outline[j], At(outline, j + 1))) {
                return true;
            }
        }
    }
    return false;
}

bool InsideTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    // The triangle's own corners, and others at the same spot, must not block the ear.
    if (p == a || p == b || p == c) {
        return false;
    }
    return Vector2::Cross(b - a, p - a) >= 0 && Vector2::Cross(c - b, p - b) >= 0 &&
           Vector2::Cross(a - c, p - c) >= 0;
}

// Ear clipping of a counter-clockwise simple outline.
std::vector<Outline> Triangulate(const Outline& outline) {
    std::vector<size_t> left(outline.size());
    for (size_t i = 0; i < left.size(); ++i) {
        left[i] = i;
    }
    std::vector<Outline> triangles;
    // Each round removes one corner, so five corners that never line up yield two ears and the
    // final triangle.
    while (left.size() > 3) {
        const size_t count = left.size();
        bool clipped = false;
        for (size_t i = 0; i < count && !clipped; ++i) {
            const Vector2 a = outline[left[(i + count - 1) % count]];
            const Vector2 b = outline[left[i]];
            const Vector2 c = outline[left[(i + 1) % count]];
            const float turn = Turn(a, b, c);
            if (turn > Flat) {
                clipped = std::none_of(left.begin(), left.end(),
                                       [&](size_t k) { return InsideTriangle(outline[k], a, b, c); });
                if (clipped) {
                    triangles.push_back({a, b, c});
                }
            } else {
                // A corner made straight by earlier clips goes without a triangle.
                clipped = std::abs(turn) <= Flat && Vector2::Dot(b - a, c - b) > 0;
            }
            if (clipped) {
                left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        // No ear was found; the triangles cut so far are dropped, so that a partial cover is never
        // taken for the whole outline.
        if (!clipped) {
            return {};
        }
    }
    triangles.push_back({outline[left[0]], outline[left[1]], outline[left[2]]});
    return triangles;
}

// Glues two pieces along an edge they share, walking the first from the shared edge's far end round to
// its near end, then the rest of the second.
std::optional<Outline> Join(const Outline& first, const Outline& second) {
    for (size_t i = 0; i < first.size(); ++i) {
        const Vector2 from = first[i];
        const Vector2 to = At(first, i + 1);
        for (size_t j = 0; j < second.size(); ++j) {
            // Both pieces run counter-clockwise, so a shared edge appears reversed in the second.
            // Exact comparison works because the corners are copies of the outline's own.
            if (second[j] != to || At(second, j + 1) != from) {
                continue;
            }
            Outline joined;
            // Triangles P Q R and P R S share the edge R to P: the first gives P, Q, R and the
            // second adds S.
            for (size_t k = 0; k < first.size(); ++k) {
                joined.push_back(At(first, i + 1 + k));
            }
            for (size_t k = 2; k < second.size(); ++k) {
                joined.push_back(At(second, j + k));
            }
            return WithoutRedundantCorners(std::move(joined));
        }
    }
    return std::nullopt;
}

// Greedy: keeps gluing neighbours while the result stays convex and small enough.
void Merge(std::vector<Outline>& pieces, size_t maxCorners) {
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < pieces.size() && !merged; ++i) {
            for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                std::optional<Outline> joined = Join(pieces[i], pieces[j]);
                // Join has already dropped corners that became straight, so they do not count
                // towards the limit.
                if (joined && joined->size() <= maxCorners && IsConvex(*joined)) {
                    pieces[i] = std::move(*joined);
                    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
            }
        }
    }
}

} // namespace

float SignedArea(const std::vector<Vector2>& polygon) {
    float twice = 0.0f;
    for (size_t i = 0; i < polygon.size(); ++i) {
        // Shoelace sum: the unit square's crosses are 0, 1, 1 and 0, which halved make an area of
        // 1.
        twice += Vector2::Cross(polygon[i], At(polygon, i + 1));
    }
    return twice * 0.5f;
}

std::vector<Vector2> ConvexHull(const std::vector<Vector2>& points, float weld) {
    std::vector<Vector2> kept;
    for (const Vector2 point : points) {
        const bool near = std::any_of(kept.begin(), kept.end(), [&](Vector2 other) {
            return (point - other).SquaredLength() <= weld * weld;
        });
        if (!near) {
            kept.push_back(point);
        }
    }
    std::sort(kept.begin(), kept.end(),
              [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Too few distinct points for a polygon; callers get them back as they are and must check the
    // size.
    if (kept.size() < 3) {
        return kept;
    }
    // Monotone chain: the lower half left to right, then the upper half back.
    std::vector<Vector2> hull;
    const auto add = [&hull](Vector2 point, size_t floor) {
        // Drops corners that turn right or run straight; the floor keeps the upper half from
        // eating into the finished lower one.
        while (hull.size() >= floor + 2 && Turn(hull[hull.size() - 2], hull.back(), point) <= 0.0f) {
            hull.pop_back();
        }
        hull.push_back(point);
    };
    for (const Vector2 point : kept) {
        add(point, 0);
    }
    // Index of the rightmost point, where the lower half ends and the upper one starts.
    const size_t lower = hull.size() - 1;
    for (size_t i = kept.size() - 1; i-- > 0;) {
        add(kept[i], lower);
    }
    // The upper half ends on the leftmost point, which the lower half began with. Points all on
    // one line leave just the two ends.
    hull.pop_back();
    return hull;
}

std::vector<std::vector<Vector2>> SplitConvex(const std::vector<Vector2>& outline, size_t maxCorners) {
    Outline polygon = WithoutRedundantCorners(outline);
    if (polygon.size() < 3 || maxCorners < 3 || CrossesItself(polygon)) {
        return {};
    }
    if (SignedArea(polygon) < 0.0f) {
        std::reverse(polygon.begin(), polygon.end());
    }
    if (polygon.size() <= maxCorners && IsConvex(polygon)) {
        return {polygon};
    }
    std::vector<Outline> pieces = Triangulate(polygon);
    Merge(pieces, maxCorners);
    return pieces;
}

} // namespace Engine
