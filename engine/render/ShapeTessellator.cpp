#include "engine/render/ShapeTessellator.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Half a pixel each side of an edge: the feather ring is one pixel wide at the drawn scale.
constexpr float HalfPixel = 0.5f;
// Rings a shape's own feather is drawn with; four follow the rasteriser's smoothstep within a few percent.
constexpr int FeatherRings = 4;
// Largest gap between a curve and its chords, as a share of the sprite's larger side: under a pixel for a
// sprite drawn 1500 pixels tall.
constexpr float CurveTolerance = 0.0006f;
constexpr int MaxSegmentsPerCircle = 128;
// Largest gap between a curve and its chords on screen, for a sprite drawn at a known scale.
constexpr float ChordPixels = 0.1f;

float FullDetailTolerance(const ShapeDefinition& definition) {
    return CurveTolerance * std::max(definition.size.x, definition.size.y);
}

// A point of a convex outline and how it moves when its edge is offset by `s` sprite units (outward is
// positive). Points on a corner arc move along the arc's radius; once an inward offset passes the arc's
// centre they move along `collapse` instead, as the inset of a sharp corner does.
struct ContourPoint {
    Vector2 centre;
    Vector2 direction;
    float radius = 0.0f;
    Vector2 collapse;
    // On an ellipse an inward offset moves the point to where a smaller ellipse, both radii shrunk alike,
    // has the same normal: a step along the normal would fold over itself where a narrow ellipse bends more
    // sharply than the feather is wide. Zero radii for every other outline.
    Vector2 ellipseRadii;
    Vector2 ellipseNormal;
    float ellipseRotation = 0.0f;
    Vector2 ellipseCentre;

    Vector2 At(float s) const {
        if (ellipseRadii.x > 0.0f && s < 0.0f) {
            const Vector2 radii{std::max(ellipseRadii.x + s, 0.0f), std::max(ellipseRadii.y + s, 0.0f)};
            const Vector2 n = ellipseNormal;
            const float support = std::sqrt(radii.x * radii.x * n.x * n.x + radii.y * radii.y * n.y * n.y);
            const Vector2 local = support > 0.0f
                                      ? Vector2{radii.x * radii.x * n.x, radii.y * radii.y * n.y} / support
                                      : Vector2{};
            return ellipseCentre + Vector2::Rotate(local, ellipseRotation);
        }
        const float r = radius + s;
        return r >= 0.0f ? centre + direction * r : centre + collapse * r;
    }
    Vector2 PixelDirection(float s) const {
        return radius + s > 0.0f || collapse == Vector2{} ? direction : collapse;
    }
};

ContourPoint Point(Vector2 centre, Vector2 direction, float radius, Vector2 collapse) {
    ContourPoint point;
    point.centre = centre;
    point.direction = direction;
    point.radius = radius;
    point.collapse = collapse;
    return point;
}

using Contour = std::vector<ContourPoint>;

// One ring of a contour: its offset in sprite units, its shift in pixels and its share of the colour.
struct Level {
    float offset;
    float pixels;
    float alpha;
};

float SmoothStep(float t) {
    return t * t * (3.0f - 2.0f * t);
}

// From the outer edge inwards. Without a feather the edge is the plain one-pixel ramp.
std::vector<Level> FillLevels(float feather) {
    if (!(feather > 0.0f)) {
        return {{0.0f, HalfPixel, 0.0f}, {0.0f, -HalfPixel, 1.0f}};
    }
    std::vector<Level> levels;
    for (int k = 0; k <= FeatherRings; ++k) {
        const float t = static_cast<float>(k) / FeatherRings;
        levels.push_back({-feather * t, HalfPixel - t, SmoothStep(t)});
    }
    return levels;
}

std::vector<Level> OutlineLevels(float halfWidth) {
    return {{halfWidth, HalfPixel, 0.0f},
            {halfWidth, -HalfPixel, 1.0f},
            {-halfWidth, HalfPixel, 1.0f},
            {-halfWidth, -HalfPixel, 0.0f}};
}

int Segments(float radius, float angle, float tolerance) {
    if (!(radius > tolerance)) {
        return 1;
    }
    const float step = 2.0f * std::acos(1.0f - tolerance / radius);
    const float wanted = std::ceil(angle / step);
    const float most = MaxSegmentsPerCircle * angle / (2.0f * Pi);
    return static_cast<int>(std::clamp(wanted, 1.0f, std::max(most, 1.0f)));
}

Vector2 Perpendicular(Vector2 v) {
    return {-v.y, v.x};
}

// Collects vertices in sprite units (y up); Finish moves them into the picture's unit square.
class MeshBuilder {
public:
    int Add(Vector2 position, Vector2 feather, const Color& color, float alpha) {
        image.vertices.push_back({position, feather, {color.r, color.g, color.b, color.a * alpha}});
        return static_cast<int>(image.vertices.size()) - 1;
    }
    void Triangle(int a, int b, int c) { image.indices.insert(image.indices.end(), {a, b, c}); }
    void Quad(int a, int b, int c, int d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // Rings from the outside in, joined by strips; a filled shape closes with a fan around its middle.
    void Rings(const Contour& contour, const std::vector<Level>& levels, const Color& color, bool fill) {
        const int count = static_cast<int>(contour.size());
        if (count < 2) {
            return;
        }
        const int first = static_cast<int>(image.vertices.size());
        for (const Level& level : levels) {
            for (const ContourPoint& point : contour) {
                Add(point.At(level.offset), point.PixelDirection(level.offset) * level.pixels, color,
                    level.alpha);
            }
        }
        for (int ring = 1; ring < static_cast<int>(levels.size()); ++ring) {
            const int outer = first + (ring - 1) * count;
            const int inner = first + ring * count;
            for (int i = 0; i < count; ++i) {
                const int next = (i + 1) % count;
                Quad(outer + i, outer + next, inner + next, inner + i);
            }
        }
        if (fill) {
            const int innermost = first + (static_cast<int>(levels.size()) - 1) * count;
            Vector2 middle;
            for (int i = 0; i < count; ++i) {
                middle += image.vertices[static_cast<size_t>(innermost + i)].uv;
            }
            const int centre = Add(middle / static_cast<float>(count), {}, color, levels.back().alpha);
            for (int i = 0; i < count; ++i) {
                Triangle(centre, innermost + i, innermost + (i + 1) % count);
            }
        }
    }

    VectorImage Finish(const ShapeDefinition& definition) {
        const Vector2 size = definition.size;
        image.low = {0.0f, 0.0f};
        image.high = {1.0f, 1.0f};
        for (VectorVertex& vertex : image.vertices) {
            vertex.uv = {vertex.uv.x / size.x + definition.pivot.x,
                         1.0f - (vertex.uv.y / size.y + definition.pivot.y)};
            vertex.feather.y = -vertex.feather.y;
            vertex.color = vertex.color.Clamped();
            image.low = {std::min(image.low.x, vertex.uv.x), std::min(image.low.y, vertex.uv.y)};
            image.high = {std::max(image.high.x, vertex.uv.x), std::max(image.high.y, vertex.uv.y)};
        }
        return std::move(image);
    }

    VectorImage image;
};

// A convex contour with its fill and outline, and how far inside it an inward offset stays meaningful.
struct ConvexShape {
    Contour contour;
    float inradius;
};

ConvexShape EllipseContour(const ShapeEllipse& ellipse, float tolerance) {
    const Vector2 radii = ellipse.radii;
    const int count = std::max(8, Segments(std::max(radii.x, radii.y), 2.0f * Pi, tolerance));
    ConvexShape shape{{}, std::min(radii.x, radii.y)};
    for (int i = 0; i < count; ++i) {
        const float angle = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(count);
        const Vector2 local{radii.x * std::cos(angle), radii.y * std::sin(angle)};
        const Vector2 normal = Vector2{std::cos(angle) / radii.x, std::sin(angle) / radii.y}.Normalized();
        const Vector2 turned = Vector2::Rotate(normal, ellipse.rotation);
        shape.contour.push_back({ellipse.center + Vector2::Rotate(local, ellipse.rotation), turned, 0.0f,
                                 turned, radii, normal, ellipse.rotation, ellipse.center});
    }
    return shape;
}

ConvexShape BoxContour(const ShapeBox& box, float tolerance) {
    const Vector2 half = box.size * 0.5f;
    const float radius = std::clamp(box.cornerRadius, 0.0f, std::min(half.x, half.y));
    const int segments = radius > 0.0f ? std::max(2, Segments(radius, Pi * 0.5f, tolerance)) : 0;
    // Counter-clockwise from the bottom-right corner, each corner's arc from its start angle.
    const float corners[4][3] = {
        {1.0f, -1.0f, -90.0f}, {1.0f, 1.0f, 0.0f}, {-1.0f, 1.0f, 90.0f}, {-1.0f, -1.0f, 180.0f}};
    ConvexShape shape{{}, std::min(half.x, half.y)};
    for (const auto& corner : corners) {
        const Vector2 sign{corner[0], corner[1]};
        const Vector2 centre{sign.x * (half.x - radius), sign.y * (half.y - radius)};
        const Vector2 miter = Vector2::Rotate(sign, box.rotation);
        const Vector2 at = box.center + Vector2::Rotate(centre, box.rotation);
        if (segments == 0) {
            shape.contour.push_back(Point(at, miter, 0.0f, miter));
            continue;
        }
        for (int i = 0; i <= segments; ++i) {
            const float degrees = corner[2] + 90.0f * static_cast<float>(i) / static_cast<float>(segments);
            const Vector2 direction = Vector2::Rotate({1.0f, 0.0f}, degrees + box.rotation);
            shape.contour.push_back(Point(at, direction, radius, miter));
        }
    }
    return shape;
}

// A segment with round ends: one piece of a stroke.
ConvexShape CapsuleContour(Vector2 a, Vector2 b, float radius, float tolerance) {
    ConvexShape shape{{}, radius};
    const Vector2 along = b - a;
    if (along.Length() <= 1e-6f * radius) {
        const int count = std::max(8, Segments(radius, 2.0f * Pi, tolerance));
        for (int i = 0; i < count; ++i) {
            const float degrees = 360.0f * static_cast<float>(i) / static_cast<float>(count);
            shape.contour.push_back(Point(a, Vector2::Rotate({1.0f, 0.0f}, degrees), radius, {}));
        }
        return shape;
    }
    const Vector2 direction = along.Normalized();
    const int segments = std::max(4, Segments(radius, Pi, tolerance));
    for (const auto& [end, start] : {std::pair{b, -90.0f}, std::pair{a, 90.0f}}) {
        for (int i = 0; i <= segments; ++i) {
            const float degrees = start + 180.0f * static_cast<float>(i) / static_cast<float>(segments);
            shape.contour.push_back(Point(end, Vector2::Rotate(direction, degrees), radius, {}));
        }
    }
    return shape;
}

void DrawConvex(MeshBuilder& mesh, const ConvexShape& shape, const Shape& paint) {
    if (paint.fill) {
        mesh.Rings(shape.contour, FillLevels(std::min(paint.feather, shape.inradius)), *paint.fill, true);
    }
    if (paint.outline) {
        mesh.Rings(shape.contour, OutlineLevels(paint.outline->width * 0.5f), paint.outline->color, false);
    }
}

// The capsules of a polyline; `closed` adds the segment back to the start.
std::vector<ConvexShape> Capsules(const std::vector<Vector2>& points, bool closed, float radius,
                                  float tolerance) {
    std::vector<ConvexShape> capsules;
    const size_t segments = closed ? points.size() : points.size() - 1;
    for (size_t i = 0; i < segments; ++i) {
        capsules.push_back(CapsuleContour(points[i], points[(i + 1) % points.size()], radius, tolerance));
    }
    return capsules;
}

void DrawStroke(MeshBuilder& mesh, const ShapeStroke& stroke, const Shape& paint, float tolerance) {
    if (stroke.points.size() < 2) {
        return;
    }
    const float radius = stroke.width * 0.5f;
    // Outlines first, under bodies shrunk by half the outline: where capsules overlap at a join, one's
    // outline must not cross the other's body.
    const float inset = paint.outline ? std::min(paint.outline->width * 0.5f, radius) : 0.0f;
    if (paint.outline) {
        for (const ConvexShape& capsule : Capsules(stroke.points, stroke.closed, radius, tolerance)) {
            mesh.Rings(capsule.contour, OutlineLevels(paint.outline->width * 0.5f), paint.outline->color,
                       false);
        }
    }
    if (paint.fill && radius > inset) {
        for (const ConvexShape& capsule : Capsules(stroke.points, stroke.closed, radius - inset, tolerance)) {
            mesh.Rings(capsule.contour, FillLevels(std::min(paint.feather, capsule.inradius)), *paint.fill,
                       true);
        }
    }
}

// Polygon fills: exact under either fill rule, whatever the outline does.
class PolygonFill {
public:
    PolygonFill(const std::vector<Vector2>& points, FillRule fillRule) : rule(fillRule) {
        for (size_t i = 0; i < points.size(); ++i) {
            edges.push_back({points[i], points[(i + 1) % points.size()]});
        }
        FindCrossings();
        Vector2 low = points.front();
        Vector2 high = points.front();
        for (const Vector2 point : points) {
            low = {std::min(low.x, point.x), std::min(low.y, point.y)};
            high = {std::max(high.x, point.x), std::max(high.y, point.y)};
        }
        extent = std::max(high.x - low.x, high.y - low.y);
        for (size_t v = 0; v < edges.size(); ++v) {
            const std::optional<Vector2> before = InwardNear((v + edges.size() - 1) % edges.size(), true);
            const std::optional<Vector2> after = InwardNear(v, false);
            const Vector2 inset = before && after ? Miter(*before, *after)
                                  : before        ? *before
                                                  : after.value_or(Vector2{});
            cornerInsets.push_back(inset * HalfPixel);
        }
    }

    void Draw(MeshBuilder& mesh, const Color& color) {
        DrawSlabs(mesh, color);
        DrawEdges(mesh, color);
    }

private:
    struct Edge {
        Vector2 a;
        Vector2 b;
    };
    struct Crossing {
        size_t edge;
        double x;
        int direction;
    };

    bool Inside(int winding) const { return rule == FillRule::NonZero ? winding != 0 : (winding & 1) != 0; }

    bool Inside(Vector2 p) const {
        int winding = 0;
        for (const Edge& edge : edges) {
            if ((edge.a.y <= p.y) != (edge.b.y <= p.y)) {
                const double x = XAt(edge, p.y);
                if (x > p.x) {
                    winding += edge.b.y > edge.a.y ? 1 : -1;
                }
            }
        }
        return Inside(winding);
    }

    static double XAt(const Edge& edge, double y) {
        return edge.a.x + (y - edge.a.y) * (static_cast<double>(edge.b.x) - edge.a.x) /
                              (static_cast<double>(edge.b.y) - edge.a.y);
    }

    // Where two edges that do not share a corner cross, as a fraction along each.
    static bool Cross(const Edge& p, const Edge& q, double& tp, double& tq) {
        const double rx = p.b.x - p.a.x;
        const double ry = p.b.y - p.a.y;
        const double sx = q.b.x - q.a.x;
        const double sy = q.b.y - q.a.y;
        const double denominator = rx * sy - ry * sx;
        if (denominator == 0.0) {
            return false;
        }
        const double qx = q.a.x - p.a.x;
        const double qy = q.a.y - p.a.y;
        tp = (qx * sy - qy * sx) / denominator;
        tq = (qx * ry - qy * rx) / denominator;
        return tp > 0.0 && tp < 1.0 && tq > 0.0 && tq < 1.0;
    }

    void FindCrossings() {
        cuts.assign(edges.size(), {});
        size_t found = 0;
        for (size_t i = 0; i < edges.size() && found < ShapeTessellator::MaxCrossings; ++i) {
            for (size_t j = i + 2; j < edges.size() && found < ShapeTessellator::MaxCrossings; ++j) {
                double ti = 0.0;
                double tj = 0.0;
                if ((i == 0 && j + 1 == edges.size()) || !Cross(edges[i], edges[j], ti, tj)) {
                    continue;
                }
                cuts[i].push_back(ti);
                cuts[j].push_back(tj);
                heights.push_back(edges[i].a.y + ti * (static_cast<double>(edges[i].b.y) - edges[i].a.y));
                ++found;
            }
        }
        for (const Edge& edge : edges) {
            heights.push_back(edge.a.y);
            if (edge.a.y == edge.b.y) {
                levels.push_back(edge.a.y);
            }
        }
        std::sort(levels.begin(), levels.end());
        std::sort(heights.begin(), heights.end());
        heights.erase(std::unique(heights.begin(), heights.end()), heights.end());
    }

    // Between two neighbouring heights no edges cross, so the spans inside are trapezoids.
    void DrawSlabs(MeshBuilder& mesh, const Color& color) {
        std::vector<Crossing> crossings;
        for (size_t h = 0; h + 1 < heights.size(); ++h) {
            const double y0 = heights[h];
            const double y1 = heights[h + 1];
            const double middle = (y0 + y1) * 0.5;
            crossings.clear();
            for (size_t e = 0; e < edges.size(); ++e) {
                const Edge& edge = edges[e];
                if ((edge.a.y < middle) != (edge.b.y < middle)) {
                    crossings.push_back({e, XAt(edge, middle), edge.b.y > edge.a.y ? 1 : -1});
                }
            }
            std::sort(crossings.begin(), crossings.end(),
                      [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
            int winding = 0;
            const Crossing* left = nullptr;
            for (const Crossing& crossing : crossings) {
                const bool wasInside = Inside(winding);
                winding += crossing.direction;
                if (!wasInside && Inside(winding)) {
                    left = &crossing;
                } else if (wasInside && !Inside(winding) && left) {
                    Trapezoid(mesh, color, *left, crossing, y0, y1);
                }
            }
        }
    }

    // The unit normal of an edge on the side where x grows.
    static Vector2 RightNormal(const Edge& edge) {
        const Vector2 normal = Vector2{edge.b.y - edge.a.y, edge.a.x - edge.b.x}.Normalized();
        return normal.x < 0.0f ? -normal : normal;
    }

    // Inset half a pixel from every side that is an edge of the fill, where the edge rings take over. A
    // corner of the outline moves to where the inset edges meet, shared by the trapezoids and rings on
    // either side of it, so none of them overlap however small the sprite is drawn.
    void Trapezoid(MeshBuilder& mesh, const Color& color, const Crossing& left, const Crossing& right,
                   double y0, double y1) const {
        const Vector2 inLeft = RightNormal(edges[left.edge]) * HalfPixel;
        const Vector2 inRight = -RightNormal(edges[right.edge]) * HalfPixel;
        const Vector2 up = LevelInset(left.edge, right.edge, y0, -1.0f);
        const Vector2 down = LevelInset(left.edge, right.edge, y1, 1.0f);
        mesh.Quad(Corner(mesh, color, left.edge, y0, inLeft + up),
                  Corner(mesh, color, right.edge, y0, inRight + up),
                  Corner(mesh, color, right.edge, y1, inRight + down),
                  Corner(mesh, color, left.edge, y1, inLeft + down));
    }

    int Corner(MeshBuilder& mesh, const Color& color, size_t e, double y, Vector2 inset) const {
        const Edge& edge = edges[e];
        if (y == edge.a.y) {
            inset = cornerInsets[e];
        } else if (y == edge.b.y) {
            inset = cornerInsets[(e + 1) % edges.size()];
        }
        return mesh.Add(PointAt(edge, y), inset, color, 1.0f);
    }

    // A span's bottom (side -1) or top (side 1) runs along a level edge of the fill only if all of it does;
    // where one only partly covers it, the overlap of fill and ring there is the lesser fault than a gap.
    Vector2 LevelInset(size_t left, size_t right, double y, float side) const {
        if (!LevelEdgeAt(y)) {
            return {};
        }
        const Vector2 from = PointAt(edges[left], y);
        const Vector2 to = PointAt(edges[right], y);
        const float probe = std::max(extent * 1e-4f, 1e-7f);
        for (const float t : {0.125f, 0.5f, 0.875f}) {
            if (Inside(Vector2::Lerp(from, to, t) + Vector2{0.0f, side * probe})) {
                return {};
            }
        }
        return {0.0f, -side * HalfPixel};
    }

    // The point where two edges offset by one unit along their inward normals meet; very sharp corners are
    // held to a few units, as a miter limit does.
    static Vector2 Miter(Vector2 a, Vector2 b) {
        return (a + b) / std::max(1.0f + Vector2::Dot(a, b), 0.25f);
    }

    // The unit normal of an edge towards the fill where the fill lies on one side of it only, probed on
    // the piece of it next to its start or end.
    std::optional<Vector2> InwardNear(size_t e, bool atEnd) const {
        const std::vector<Vector2> stops = Stops(e);
        if (stops.size() < 2) {
            return std::nullopt;
        }
        const Vector2 from = atEnd ? stops[stops.size() - 2] : stops[0];
        const Vector2 to = atEnd ? stops.back() : stops[1];
        return InwardAt(edges[e], (from + to) * 0.5f);
    }

    std::optional<Vector2> InwardAt(const Edge& edge, Vector2 point) const {
        const Vector2 normal = Perpendicular(edge.b - edge.a).Normalized();
        if (normal == Vector2{}) {
            return std::nullopt;
        }
        const float probe = std::max(extent * 1e-4f, 1e-7f);
        const bool leftIn = Inside(point + normal * probe);
        if (leftIn == Inside(point - normal * probe)) {
            return std::nullopt;
        }
        return leftIn ? normal : -normal;
    }

    // Splitting every edge at every height is quadratic; past this only crossings split (hostile data).
    static constexpr size_t MaxSplitWork = 1 << 18;

    bool LevelEdgeAt(double y) const { return std::binary_search(levels.begin(), levels.end(), y); }

    static Vector2 PointAt(const Edge& edge, double y) {
        return {static_cast<float>(XAt(edge, y)), static_cast<float>(y)};
    }

    // Where an edge's ring is split: at every height the fill is cut at, through the very points the
    // trapezoids use, so ring and fill meet along shared corners. Corners that only lie on the same line
    // leave pixels whose centres sit on it to both, or to neither, depending on rounding.
    std::vector<Vector2> Stops(size_t e) const {
        const Edge& edge = edges[e];
        std::vector<Vector2> stops;
        if (edge.a.y == edge.b.y || heights.size() * edges.size() > MaxSplitWork) {
            std::vector<double> along = cuts[e];
            along.push_back(0.0);
            along.push_back(1.0);
            std::sort(along.begin(), along.end());
            for (const double t : along) {
                stops.push_back(Vector2::Lerp(edge.a, edge.b, static_cast<float>(t)));
            }
            return stops;
        }
        const double low = std::min(edge.a.y, edge.b.y);
        const double high = std::max(edge.a.y, edge.b.y);
        for (auto it = std::lower_bound(heights.begin(), heights.end(), low);
             it != heights.end() && *it <= high; ++it) {
            stops.push_back(PointAt(edge, *it));
        }
        if (edge.b.y < edge.a.y) {
            std::reverse(stops.begin(), stops.end());
        }
        return stops;
    }

    // A ring along every piece of edge that has the fill on one side only; at the outline's corners its
    // rings share the mitred corner with each other and with the fill.
    void DrawEdges(MeshBuilder& mesh, const Color& color) {
        for (size_t e = 0; e < edges.size(); ++e) {
            const std::vector<Vector2> stops = Stops(e);
            for (size_t s = 0; s + 1 < stops.size(); ++s) {
                const std::optional<Vector2> inward = InwardAt(edges[e], (stops[s] + stops[s + 1]) * 0.5f);
                if (!inward) {
                    continue;
                }
                const Vector2 along = *inward * HalfPixel;
                const Vector2 from = s == 0 ? cornerInsets[e] : along;
                const Vector2 to = s + 2 == stops.size() ? cornerInsets[(e + 1) % edges.size()] : along;
                mesh.Quad(mesh.Add(stops[s], from, color, 1.0f), mesh.Add(stops[s + 1], to, color, 1.0f),
                          mesh.Add(stops[s + 1], -to, color, 0.0f), mesh.Add(stops[s], -from, color, 0.0f));
            }
        }
    }

    FillRule rule;
    std::vector<Edge> edges;
    std::vector<std::vector<double>> cuts;
    std::vector<double> heights;
    // Per corner of the outline: where its inset edges meet, in pixels.
    std::vector<Vector2> cornerInsets;
    // Heights of level edges, the only places a trapezoid's top or bottom can be an edge of the fill.
    std::vector<double> levels;
    float extent = 0.0f;
};

void DrawPolygon(MeshBuilder& mesh, const ShapePolygon& polygon, const Shape& paint, float tolerance) {
    if (polygon.points.size() < 3) {
        return;
    }
    if (paint.fill) {
        PolygonFill(polygon.points, polygon.fillRule).Draw(mesh, *paint.fill);
    }
    if (paint.outline) {
        // Centred on the edge with round joins: a closed stroke of the outline's width.
        for (const ConvexShape& capsule :
             Capsules(polygon.points, true, paint.outline->width * 0.5f, tolerance)) {
            mesh.Rings(capsule.contour, FillLevels(0.0f), paint.outline->color, true);
        }
    }
}

} // namespace

float ShapeTessellator::FullDetailScale(const ShapeDefinition& definition) {
    return ChordPixels / FullDetailTolerance(definition);
}

VectorImage ShapeTessellator::Tessellate(const ShapeDefinition& definition, float pixelsPerUnit) {
    MeshBuilder mesh;
    if (!(definition.size.x > 0.0f && definition.size.y > 0.0f && std::isfinite(definition.size.x) &&
          std::isfinite(definition.size.y))) {
        return {};
    }
    const float tolerance = pixelsPerUnit > 0.0f && std::isfinite(pixelsPerUnit)
                                ? std::max(FullDetailTolerance(definition), ChordPixels / pixelsPerUnit)
                                : FullDetailTolerance(definition);
    for (const Shape& shape : definition.shapes) {
        if (const auto* ellipse = std::get_if<ShapeEllipse>(&shape.geometry)) {
            DrawConvex(mesh, EllipseContour(*ellipse, tolerance), shape);
        } else if (const auto* box = std::get_if<ShapeBox>(&shape.geometry)) {
            DrawConvex(mesh, BoxContour(*box, tolerance), shape);
        } else if (const auto* polygon = std::get_if<ShapePolygon>(&shape.geometry)) {
            DrawPolygon(mesh, *polygon, shape, tolerance);
        } else if (const auto* stroke = std::get_if<ShapeStroke>(&shape.geometry)) {
            DrawStroke(mesh, *stroke, shape, tolerance);
        }
    }
    return mesh.Finish(definition);
}

} // namespace Engine
