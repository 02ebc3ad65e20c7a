/*
 * Cuts a triangle list to a rectangle, appending the result to the output lists. Each triangle
 * takes one of three ways: dropped, copied with its shared corners, or cut against the four sides
 * in turn and split into triangles again. The cheap bounding-box tests come first, so only
 * triangles near the border pay for the cutting. The output lists must be different vectors from
 * the inputs, which are still being read while the output grows.
 */
#include "engine/render/GeometryClip.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// A corner while it is being cut; doubles, because a corner a billion pixels away must still land on the
// bounds to the pixel.
struct Corner {
    double x;
    double y;
    double r;
    double g;
    double b;
    double a;
    double u;
    double v;
};

Corner ToCorner(const SDL_Vertex& vertex) {
    return {vertex.position.x,
            vertex.position.y,
            static_cast<double>(vertex.color.r),
            static_cast<double>(vertex.color.g),
            static_cast<double>(vertex.color.b),
            static_cast<double>(vertex.color.a),
            vertex.tex_coord.x,
            vertex.tex_coord.y};
}

// Rounds instead of truncating, so an interpolated 254.9999 becomes 255, and clamps before
// narrowing to a byte.
Uint8 ToChannel(double value) {
    return static_cast<Uint8>(std::clamp(std::lround(value), 0L, 255L));
}

SDL_Vertex ToVertex(const Corner& corner) {
    return {{static_cast<float>(corner.x), static_cast<float>(corner.y)},
            {ToChannel(corner.r), ToChannel(corner.g), ToChannel(corner.b), ToChannel(corner.a)},
            {static_cast<float>(corner.u), static_cast<float>(corner.v)}};
}

Corner Lerp(const Corner& p, const Corner& q, double t) {
    const auto mix = [t](double from, double to) { return from + (to - from) * t; };
    return {mix(p.x, q.x), mix(p.y, q.y), mix(p.r, q.r), mix(p.g, q.g),
            mix(p.b, q.b), mix(p.a, q.a), mix(p.u, q.u), mix(p.v, q.v)};
}

// One side of the bounds: what is kept has `sign * (coordinate - limit) <= 0`.
struct Side {
    bool vertical;
    double limit;
    double sign;

    // Positive means outside. For a left side at x = 0 the sign is -1, so x = -5 gives 5 and is
    // cut away, while x = 5 gives -5 and is kept.
    double Distance(const Corner& corner) const { return sign * ((vertical ? corner.x : corner.y) - limit); }
};

// A triangle cut by four sides has at most seven corners.
constexpr int MaxCorners = 8;

// Walks the edges p to q, the last one closing back to the first corner, and writes the kept
// outline to `out`, which must not overlap `in`.
int CutBySide(const Corner* in, int count, const Side& side, Corner* out) {
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        const Corner& p = in[i];
        const Corner& q = in[(i + 1) % count];
        const double dp = side.Distance(p);
        const double dq = side.Distance(q);
        if (dp <= 0.0) {
            out[kept++] = p;
        }
        // Strict on both ends: a corner exactly on the side was already kept above and must not
        // add a second, equal point.
        if ((dp < 0.0 && dq > 0.0) || (dp > 0.0 && dq < 0.0)) {
            // The distances give the crossing: with dp = -3 and dq = 1, t is -3 / -4 = 0.75, three
            // quarters of the way to q.
            const Corner cut = Lerp(p, q, dp / (dp - dq));
            out[kept++] = cut;
        }
    }
    return kept;
}

bool Finite(const SDL_FPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

} // namespace

void GeometryClip::Clip(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
                        const SDL_FRect& bounds, std::vector<SDL_Vertex>& outVertices,
                        std::vector<int>& outIndices) {
    const float right = bounds.x + bounds.w;
    const float bottom = bounds.y + bounds.h;
    const Side sides[4] = {
        {true, bounds.x, -1.0}, {true, right, 1.0}, {false, bounds.y, -1.0}, {false, bottom, 1.0}};
    // Maps an input corner to its place in `outVertices`, -1 while not copied. It is reset on each
    // call, since those places hold for one output list only.
    remap_.assign(vertices.size(), -1);
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const int* corner = &indices[t];
        // The index range is tested before the position is read. An incomplete group of indices at
        // the end is never reached.
        if (std::any_of(corner, corner + 3, [&](int i) {
                return i < 0 || static_cast<size_t>(i) >= vertices.size() || !Finite(vertices[i].position);
            })) {
            continue;
        }
        const SDL_FPoint& p0 = vertices[corner[0]].position;
        const SDL_FPoint& p1 = vertices[corner[1]].position;
        const SDL_FPoint& p2 = vertices[corner[2]].position;
        const float low[2] = {std::min({p0.x, p1.x, p2.x}), std::min({p0.y, p1.y, p2.y})};
        const float high[2] = {std::max({p0.x, p1.x, p2.x}), std::max({p0.y, p1.y, p2.y})};
        if (high[0] < bounds.x || low[0] > right || high[1] < bounds.y || low[1] > bottom) {
            continue;
        }
        if (low[0] >= bounds.x && high[0] <= right && low[1] >= bounds.y && high[1] <= bottom) {
            for (int k = 0; k < 3; ++k) {
                int& mapped = remap_[static_cast<size_t>(corner[k])];
                if (mapped < 0) {
                    mapped = static_cast<int>(outVertices.size());
                    outVertices.push_back(vertices[corner[k]]);
                }
                outIndices.push_back(mapped);
            }
            continue;
        }
        Corner polygon[MaxCorners];
        Corner scratch[MaxCorners];
        int count = 3;
        for (int k = 0; k < 3; ++k) {
            polygon[k] = ToCorner(vertices[corner[k]]);
        }
        for (const Side& side : sides) {
            count = CutBySide(polygon, count, side, scratch);
            std::copy(scratch, scratch + count, polygon);
            // A triangle can pass diagonally by a corner of the bounds: its box overlaps them, yet
            // the cuts leave nothing.
            if (count < 3) {
                break;
            }
        }
        if (count < 3) {
            continue;
        }
        const int first = static_cast<int>(outVertices.size());
        for (int k = 0; k < count; ++k) {
            outVertices.push_back(ToVertex(polygon[k]));
        }
        // The cut shape is convex, so a fan from its first corner covers it: five corners give
        // (0,1,2), (0,2,3) and (0,3,4), counted from `first`.
        for (int k = 1; k + 1 < count; ++k) {
            outIndices.insert(outIndices.end(), {first, first + k, first + k + 1});
        }
    }
}

} // namespace Engine
