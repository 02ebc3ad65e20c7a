/*
 * Draws a vector sprite into a pixel image on the CPU. Render fits the sprite to a pixel grid,
 * then has the painter composite the shapes in list order over one float canvas, so later shapes
 * cover earlier ones. Ellipses, boxes and strokes are painted from a per-pixel distance, while
 * polygon fills use a coverage buffer and their outlines a polyline pass. The canvas holds
 * premultiplied colour throughout; only when all shapes are down is it divided by alpha and
 * rounded to bytes, and the colour bleed then works on those bytes.
 */
#include "engine/render/ShapeRasterizer.h"

#include "engine/render/ShapeCoverage.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

using Rect = ShapeCoverage::Rect;

// Where the sprite's local units land in the image: local (0, 0) is the pivot and y points up.
struct Frame {
    float scale = 1.0f;
    Vector2 origin;

    // With origin (50, 100) and scale 10, local (2, 3) lands on pixel (70, 70): the minus sign
    // flips y, since image rows run downwards. ToLocal is the exact inverse and divides by scale,
    // so scale must not be zero.
    Vector2 ToPixel(Vector2 local) const { return {origin.x + local.x * scale, origin.y - local.y * scale}; }
    Vector2 ToLocal(Vector2 pixel) const {
        return {(pixel.x - origin.x) / scale, (origin.y - pixel.y) / scale};
    }
};

struct Layout {
    int width = 1;
    int height = 1;
    Frame frame;
};

// Never yields an empty image: an unusable size or scale falls back to the default 1 by 1 layout
// with scale 1.
Layout MakeLayout(const ShapeDefinition& definition, float pixelsPerUnit) {
    const Vector2 size = definition.size;
    // Written as a negated test so that NaN, which fails every comparison, is rejected too.
    if (!(size.x > 0.0f && size.y > 0.0f && std::isfinite(size.x) && std::isfinite(size.y))) {
        return {};
    }
    const float wanted = std::isfinite(pixelsPerUnit) ? pixelsPerUnit : 0.0f;
    const float side = static_cast<float>(ShapeRasterizer::MaxSide);
    // One scale for both axes keeps the proportions. A 4096 by 1024 sprite at 1 pixel per unit
    // gets scale 0.5 and becomes 2048 by 512.
    const float scale = std::min({wanted, side / size.x, side / size.y});
    if (!(scale > 0.0f)) {
        return {};
    }
    Layout layout;
    layout.width = std::clamp(static_cast<int>(std::lround(size.x * scale)), 1, ShapeRasterizer::MaxSide);
    layout.height = std::clamp(static_cast<int>(std::lround(size.y * scale)), 1, ShapeRasterizer::MaxSide);
    // Half of what rounding added or removed: 1.25 units at scale 3 is 3.75 pixels, rounded to 4,
    // so the margin is 0.125. It is negative when rounding went down.
    const float marginX = (static_cast<float>(layout.width) - size.x * scale) * 0.5f;
    const float marginY = (static_cast<float>(layout.height) - size.y * scale) * 0.5f;
    // The pivot fraction counts from the bottom but rows count from the top, hence 1 - pivot.y: a
    // pivot of 0 puts the origin at the bottom edge.
    layout.frame = {scale,
                    {definition.pivot.x * size.x * scale + marginX,
                     (1.0f - definition.pivot.y) * size.y * scale + marginY}};
    return layout;
}

// Premultiplied RGBA floats: blending many shapes stays exact until the one final rounding.
struct Canvas {
    int width;
    int height;
    std::vector<float>& rgba;

    Rect Bounds(Vector2 low, Vector2 high) const { return Rect::Covering(low, high, {0, 0, width, height}); }
    Rect Around(Vector2 centre, float reach) const {
        return Bounds(centre - Vector2{reach, reach}, centre + Vector2{reach, reach});
    }

    // Source-over on premultiplied values. Red at alpha 0.5 over opaque blue leaves (0.5, 0, 0.5,
    // 1). There is no bounds check, so x and y must lie inside the canvas.
    void Blend(int x, int y, const Color& color, float coverage) {
        if (!(coverage > 0.0f)) {
            return;
        }
        float* pixel =
            &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        const float alpha = std::clamp(color.a, 0.0f, 1.0f) * std::min(coverage, 1.0f);
        const float keep = 1.0f - alpha;
        pixel[0] = std::clamp(color.r, 0.0f, 1.0f) * alpha + pixel[0] * keep;
        pixel[1] = std::clamp(color.g, 0.0f, 1.0f) * alpha + pixel[1] * keep;
        pixel[2] = std::clamp(color.b, 0.0f, 1.0f) * alpha + pixel[2] * keep;
        pixel[3] = alpha + pixel[3] * keep;
    }
};

// A shape's colours with its widths in pixels.
struct Paint {
    std::optional<Color> fill;
    std::optional<Color> outline;
    float outlineHalfWidth = 0.0f;
    float feather = 0.0f;

    // How far beyond the shape's edge its pixels can still be touched.
    float Reach() const { return outlineHalfWidth + feather + 1.0f; }
};

Paint MakePaint(const Shape& shape, float scale) {
    Paint paint{shape.fill, std::nullopt, 0.0f, shape.feather * scale};
    if (shape.outline) {
        paint.outline = shape.outline->color;
        // Halved because the outline straddles the edge: width 0.2 at scale 50 reaches 5 pixels to
        // each side.
        paint.outlineHalfWidth = shape.outline->width * scale * 0.5f;
    }
    return paint;
}

// `distanceAt` must return pixels, negative inside the shape, because the widths in Paint are in
// pixels. The outline is blended after the fill so that it covers the fill's edge.
template <typename DistanceAt>
void PaintField(Canvas& canvas, const Rect& rect, const Paint& paint, DistanceAt distanceAt) {
    for (int y = rect.y0; y < rect.y1; ++y) {
        for (int x = rect.x0; x < rect.x1; ++x) {
            const float distance = distanceAt(x, y);
            if (paint.fill) {
                canvas.Blend(x, y, *paint.fill, ShapeCoverage::FromDistance(distance, paint.feather));
            }
            // Folding the distance with abs turns the edge into a band. With a half width of 2, a
            // pixel 3 inside the edge gets 1 and is outside the band; one 1 outside the edge gets
            // -1 and is within it.
            if (paint.outline) {
                canvas.Blend(
                    x, y, *paint.outline,
                    ShapeCoverage::FromDistance(std::abs(distance) - paint.outlineHalfWidth, paint.feather));
            }
        }
    }
}

// Maps pixel centres into a shape's own frame: centred on it and unrotated.
struct ShapeSpace {
    Frame frame;
    Vector2 centre;
    float cosine;
    float sine;

    ShapeSpace(const Frame& imageFrame, Vector2 shapeCentre, float rotation)
        : frame(imageFrame), centre(shapeCentre), cosine(std::cos(rotation * DegToRad)),
          sine(std::sin(rotation * DegToRad)) {}

    // Turns the point by minus the shape's rotation. For a box rotated by 90 degrees, a point one
    // unit above its centre becomes (1, 0), on the box's own x axis.
    Vector2 At(int x, int y) const {
        const Vector2 p = frame.ToLocal(ShapeCoverage::PixelCentre(x, y)) - centre;
        return {p.x * cosine + p.y * sine, p.y * cosine - p.x * sine};
    }
};

// Draws one shape of each kind onto the canvas; `scratch` holds a shape's coverage or distances.
class ShapePainter {
public:
    ShapePainter(Canvas& target, const Frame& imageFrame, std::vector<float>& buffer)
        : canvas(target), frame(imageFrame), scratch(buffer) {}

    // `paint` has to be rebuilt before the visit, because the overloads below read it and the
    // polygon one changes it.
    void Draw(const Shape& shape) {
        paint = MakePaint(shape, frame.scale);
        std::visit([this](const auto& geometry) { Draw(geometry); }, shape.geometry);
    }

private:
    void Draw(const ShapeEllipse& ellipse) {
        const ShapeSpace space(frame, ellipse.center, ellipse.rotation);
        // The larger radius bounds the ellipse at any rotation, so the rectangle needs no
        // trigonometry.
        const float reach = std::max(ellipse.radii.x, ellipse.radii.y) * frame.scale + paint.Reach();
        PaintField(canvas, canvas.Around(frame.ToPixel(ellipse.center), reach), paint, [&](int x, int y) {
            return ShapeCoverage::EllipseDistance(space.At(x, y), ellipse.radii) * frame.scale;
        });
    }

    void Draw(const ShapeBox& box) {
        const ShapeSpace space(frame, box.center, box.rotation);
        const Vector2 half = box.size * 0.5f;
        // Half the diagonal covers the box however it is turned: a 6 by 8 box reaches 5 units from
        // its centre.
        const float reach = half.Length() * frame.scale + paint.Reach();
        PaintField(canvas, canvas.Around(frame.ToPixel(box.center), reach), paint, [&](int x, int y) {
            return ShapeCoverage::BoxDistance(space.At(x, y), half, box.cornerRadius) * frame.scale;
        });
    }

    void Draw(const ShapePolygon& polygon) {
        const std::vector<Vector2> points = ToPixels(polygon.points);
        if (points.empty()) {
            return;
        }
        if (paint.fill) {
            // The same rectangle must be used to fill `scratch` and to index it. The coverage is
            // consumed here, before the outline pass overwrites the buffer.
            const Rect rect = PointBounds(points, 1.0f);
            ShapeCoverage::Polygon(points, polygon.fillRule, rect, scratch);
            for (int y = rect.y0; y < rect.y1; ++y) {
                for (int x = rect.x0; x < rect.x1; ++x) {
                    canvas.Blend(x, y, *paint.fill, scratch[rect.Index(x, y)]);
                }
            }
        }
        if (paint.outline) {
            // The fill is down already; the edge pass must only add the outline.
            paint.fill.reset();
            DrawPolyline(points, true, 0.0f);
        }
    }

    // The stroke's body is painted with the fill colour; an outline, if present, follows the edge
    // of that body.
    void Draw(const ShapeStroke& stroke) {
        if (!stroke.points.empty()) {
            DrawPolyline(ToPixels(stroke.points), stroke.closed, stroke.width * frame.scale * 0.5f);
        }
    }

    // Subtracting halfWidth from the distance to the line gives a thick line with its edge at
    // zero. Polygon outlines pass 0, so the line itself is the edge.
    void DrawPolyline(const std::vector<Vector2>& points, bool closed, float halfWidth) {
        const float reach = halfWidth + paint.Reach();
        const Rect rect = PointBounds(points, reach);
        ShapeCoverage::PolylineDistances(points, closed, rect, reach, scratch);
        PaintField(canvas, rect, paint, [&](int x, int y) { return scratch[rect.Index(x, y)] - halfWidth; });
    }

    std::vector<Vector2> ToPixels(const std::vector<Vector2>& local) const {
        std::vector<Vector2> pixels;
        pixels.reserve(local.size());
        for (const Vector2 point : local) {
            pixels.push_back(frame.ToPixel(point));
        }
        return pixels;
    }

    // Needs at least one point, as it starts from front(); both polygon and stroke drawing return
    // early or skip when there are none.
    Rect PointBounds(const std::vector<Vector2>& points, float reach) const {
        Vector2 low = points.front();
        Vector2 high = points.front();
        for (const Vector2 point : points) {
            low = {std::min(low.x, point.x), std::min(low.y, point.y)};
            high = {std::max(high.x, point.x), std::max(high.y, point.y)};
        }
        return canvas.Bounds(low - Vector2{reach, reach}, high + Vector2{reach, reach});
    }

    Canvas& canvas;
    Frame frame;
    std::vector<float>& scratch;
    Paint paint;
};

// Rounds to nearest, so 0.5 becomes 128. Negative values and NaN give 0, and 1 or more gives 255,
// which keeps the cast in range.
uint8_t ToByte(float value) {
    if (!(value > 0.0f)) {
        return 0;
    }
    return value < 1.0f ? static_cast<uint8_t>(value * 255.0f + 0.5f) : 255;
}

Image Unpremultiply(const std::vector<float>& rgba, int width, int height) {
    Image image{width, height, std::vector<uint8_t>(rgba.size())};
    for (size_t i = 0; i < rgba.size(); i += 4) {
        const float alpha = rgba[i + 3];
        // Premultiplied (0.5, 0, 0, 0.5) is doubled back to full red. Zero alpha has no colour to
        // recover, so it yields black instead of a division by zero.
        const float inverse = alpha > 0.0f ? 1.0f / alpha : 0.0f;
        for (size_t channel = 0; channel < 3; ++channel) {
            image.pixels[i + channel] = ToByte(rgba[i + channel] * inverse);
        }
        image.pixels[i + 3] = ToByte(alpha);
    }
    return image;
}

// Linear filtering mixes a transparent texel's colour into its visible neighbours; giving it their colour
// keeps the edges of white art from turning grey.
void BleedIntoTransparent(Image& image) {
    // Reading from a copy limits the bleed to one pixel and keeps the result independent of scan
    // order; otherwise freshly filled colours could feed later pixels.
    const std::vector<uint8_t> source = image.pixels;
    const auto at = [&](int x, int y) {
        return (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
    };
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (source[at(x, y) + 3] != 0) {
                continue;
            }
            float sum[3] = {0.0f, 0.0f, 0.0f};
            float weight = 0.0f;
            for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, image.height - 1); ++ny) {
                for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, image.width - 1); ++nx) {
                    const size_t n = at(nx, ny);
                    const float alpha = source[n + 3];
                    for (size_t channel = 0; channel < 3; ++channel) {
                        // Weighting by alpha keeps faint neighbours from dominating: red 200 at
                        // alpha 255 and red 100 at alpha 51 average to 183. Transparent
                        // neighbours, and the pixel itself, add nothing.
                        sum[channel] += source[n + channel] * alpha;
                    }
                    weight += alpha;
                }
            }
            // With no visible neighbour the weight is 0 and the pixel stays as it was. Alpha is
            // never written, so the pixel remains transparent.
            for (size_t channel = 0; weight > 0.0f && channel < 3; ++channel) {
                image.pixels[at(x, y) + channel] = static_cast<uint8_t>(sum[channel] / weight + 0.5f);
            }
        }
    }
}

} // namespace

Image ShapeRasterizer::Render(const ShapeDefinition& definition, float pixelsPerUnit) {
    const Layout layout = MakeLayout(definition, pixelsPerUnit);
    // Clears what the previous sprite left and sets the size that Blend's indexing relies on, so
    // it must come before any drawing. Calls on one rasterizer share these buffers and must not
    // overlap.
    canvas.assign(static_cast<size_t>(layout.width) * static_cast<size_t>(layout.height) * 4, 0.0f);
    Canvas target{layout.width, layout.height, canvas};
    ShapePainter painter(target, layout.frame, scratch);
    for (const Shape& shape : definition.shapes) {
        painter.Draw(shape);
    }
    Image image = Unpremultiply(canvas, layout.width, layout.height);
    BleedIntoTransparent(image);
    return image;
}

} // namespace Engine
