#include "engine/render/ShapeTessellator.h"
#include "engine/platform/Window.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/ShapeRasterizer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>
#include <string>

namespace Engine {
namespace {

// Triangles drawn through the renderer on an offscreen picture must cover what the rasteriser covers.
// Sprites are drawn at one pixel per unit onto a picture of exactly their size, so both line up.
struct ShapeCase {
    std::string name;
    std::string json;
    // Points in sprite units around a centred pivot, with the alpha expected there.
    std::vector<std::pair<Vector2, int>> probes;
};

std::string Star(const std::string& rule) {
    std::string points;
    for (int i = 0; i < 5; ++i) {
        const float angle = Pi / 2 + static_cast<float>(i) * 4.0f * Pi / 5.0f;
        points += (i ? ", [" : "[") + std::to_string(14.0f * std::cos(angle)) + ", " +
                  std::to_string(14.0f * std::sin(angle)) + "]";
    }
    return R"({"size": [32, 32], "shapes": [{"type": "polygon", "fillRule": ")" + rule +
           R"(", "fill": [255, 255, 255], "points": [)" + points + "]}]}";
}

const ShapeCase Cases[] = {
    {"Circle",
     R"({"size": [40, 40], "shapes": [{"type": "circle", "center": [1.3, -2.2], "radius": 12.4,
        "fill": [255, 255, 255]}]})",
     {{{1.3f, -2.2f}, 255}, {{1.3f + 14.0f, -2.2f}, 0}}},
    {"RotatedRoundedBox",
     R"({"size": [40, 40], "shapes": [{"type": "box", "size": [24, 6], "radius": 1.5, "rotation": 30,
        "fill": [255, 255, 255]}]})",
     {{{7.8f, 4.5f}, 255}, {{7.8f, -4.5f}, 0}}},
    {"SharpBoxWithOutline",
     R"({"size": [30, 30], "shapes": [{"type": "box", "size": [16, 10], "fill": [200, 60, 60],
        "outline": {"color": [20, 20, 20], "width": 2}}]})",
     {{{0.0f, 0.0f}, 255}, {{0.0f, 5.0f}, 255}, {{0.0f, 7.5f}, 0}}},
    {"ConcavePolygon",
     R"({"size": [24, 24], "shapes": [{"type": "polygon", "fill": [255, 255, 255], "points": [[-8, -8],
        [8, -8], [8, 8], [4, 8], [4, -4], [-4, -4], [-4, 8], [-8, 8]]}]})",
     {{{0.0f, 4.0f}, 0}, {{0.0f, -6.0f}, 255}, {{6.0f, 6.0f}, 255}}},
    {"StarUnderNonZero", Star("nonzero"), {{{0.0f, 0.0f}, 255}, {{0.0f, 9.0f}, 255}}},
    {"StarUnderEvenOdd", Star("evenodd"), {{{0.0f, 0.0f}, 0}, {{0.0f, 9.0f}, 255}}},
    {"PolygonWithOutline",
     R"({"size": [30, 30], "shapes": [{"type": "polygon", "points": [[-10, -8], [10, -8], [0, 10]],
        "fill": [225, 225, 225], "outline": {"color": [110, 110, 110], "width": 1.5}}]})",
     {{{0.0f, 0.0f}, 255}, {{0.0f, 12.0f}, 0}}},
    {"StrokeWithRoundJoins",
     R"({"size": [40, 30], "shapes": [{"type": "stroke", "points": [[-12, -6], [0, 6], [12, -6]],
        "width": 5, "fill": [255, 255, 255]}]})",
     {{{0.0f, 6.0f}, 255}, {{0.0f, -2.0f}, 0}, {{-13.0f, -7.0f}, 255}}},
    {"FeatheredGlow",
     R"({"size": [40, 40], "shapes": [{"type": "circle", "radius": 16, "feather": 12,
        "fill": [255, 255, 255, 170]}]})",
     {{{0.0f, 0.0f}, 170}, {{17.5f, 0.0f}, 0}}},
    {"TranslucentArrow",
     R"({"size": [20, 30], "shapes": [{"type": "polygon", "fill": [255, 255, 255, 150],
        "points": [[-8, 0.3], [3.8, 10.3], [3.8, -9.7]]}]})",
     {{{0.0f, 0.0f}, 150}}},
    {"TranslucentEllipseOutlineOnly",
     R"({"size": [40, 30], "shapes": [{"type": "ellipse", "radii": [15, 9], "rotation": 20,
        "outline": {"color": [255, 255, 255, 128], "width": 2}}]})",
     {{{0.0f, 0.0f}, 0}}},
};

class ShapeTessellatorTest : public testing::TestWithParam<ShapeCase> {
protected:
    // pixelsPerUnit 0: the mesh for every scale; 1: the coarser one made for the scale it is drawn at.
    static Image Draw(const ShapeDefinition& definition, int width, int height, float pixelsPerUnit) {
        const std::unique_ptr<Window> window = Window::OpenOffscreen(width, height);
        SdlRenderer renderer(window->Renderer());
        renderer.Clear({0.0f, 0.0f, 0.0f, 0.0f});
        const TextureId texture =
            renderer.CreateVectorTexture(ShapeTessellator::Tessellate(definition, pixelsPerUnit));
        renderer.DrawQuad(texture, {0.0f, 0.0f}, {static_cast<float>(width), static_cast<float>(height)},
                          {0.0f, 0.0f}, 0.0f, {});
        return renderer.ReadPixels();
    }

    static int AlphaAt(const Image& image, Vector2 local) {
        const int column = static_cast<int>(std::floor(local.x + image.width * 0.5f));
        const int row = static_cast<int>(std::floor(image.height * 0.5f - local.y));
        return image.pixels[(static_cast<size_t>(row) * image.width + column) * 4 + 3];
    }
};

TEST_P(ShapeTessellatorTest, TrianglesCoverWhatTheRasteriserCovers) {
    const ShapeCase& shape = GetParam();
    const ShapeDefinition definition =
        ParseShapeDefinition(nlohmann::json::parse(shape.json), "test.json", "T");
    ShapeRasterizer rasterizer;
    const Image expected = rasterizer.Render(definition, 1.0f);
    for (const float pixelsPerUnit : {0.0f, 1.0f}) {
        SCOPED_TRACE(pixelsPerUnit == 0.0f ? "the mesh for every scale" : "the mesh for the drawn scale");
        const Image drawn = Draw(definition, expected.width, expected.height, pixelsPerUnit);
        ASSERT_EQ(drawn.pixels.size(), expected.pixels.size());

        double expectedCover = 0.0;
        double drawnCover = 0.0;
        double difference = 0.0;
        double boundary = 0.0;
        double colourDifference = 0.0;
        double solid = 0.0;
        int mostExpected = 0;
        int mostDrawn = 0;
        for (size_t i = 0; i < expected.pixels.size(); i += 4) {
            const double want = expected.pixels[i + 3] / 255.0;
            const double got = drawn.pixels[i + 3] / 255.0;
            mostExpected = std::max<int>(mostExpected, expected.pixels[i + 3]);
            mostDrawn = std::max<int>(mostDrawn, drawn.pixels[i + 3]);
            expectedCover += want;
            drawnCover += got;
            difference += std::abs(want - got);
            boundary += (want > 0.0 && want < 1.0) || (got > 0.0 && got < 1.0) ? 1.0 : 0.0;
            if (want == 1.0 && got == 1.0) {
                solid += 1.0;
                for (size_t channel = 0; channel < 3; ++channel) {
                    colourDifference +=
                        std::abs(expected.pixels[i + channel] - drawn.pixels[i + channel]) / 255.0;
                }
            }
        }
        // Edges may move by part of a pixel (the software renderer rounds corners to whole pixels) and every
        // edge is a one-pixel ramp: a little area along the boundary, never a lost or doubled shape. The
        // mesh for the drawn scale may also cut curves by up to a tenth of a pixel.
        const double chords = pixelsPerUnit > 0.0f ? 0.1 : 0.0;
        EXPECT_NEAR(drawnCover, expectedCover, 0.03 * expectedCover + (0.15 + chords) * boundary)
            << shape.name;
        EXPECT_LT(difference, 0.5 * boundary + 0.02 * expectedCover) << shape.name;
        EXPECT_LT(colourDifference / std::max(solid, 1.0), 0.02) << shape.name;
        // Pieces that overlap show as seams of double alpha in translucent art.
        EXPECT_LE(mostDrawn, mostExpected + 2) << shape.name;
        for (const auto& [point, alpha] : shape.probes) {
            EXPECT_NEAR(AlphaAt(drawn, point), alpha, 3)
                << shape.name << " at " << point.x << ", " << point.y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeTessellatorTest, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<ShapeCase>& each) { return each.param.name; });

TEST(ShapeTessellatorLimitsTest, MeshDoesNotDependOnTheDrawnScaleAndStaysSmall) {
    // The whole point: one mesh for every zoom. A circle sprite stays a few hundred corners.
    const ShapeDefinition circle = ParseShapeDefinition(
        nlohmann::json::parse(R"({"size": [1, 1], "shapes": [{"type": "circle", "radius": 0.5,
            "fill": [255, 255, 255], "outline": {"color": [0, 0, 0], "width": 0.05}}]})"),
        "test.json", "T");
    const VectorImage mesh = ShapeTessellator::Tessellate(circle);
    EXPECT_GT(mesh.vertices.size(), 100u);
    EXPECT_LT(mesh.vertices.size(), 1000u);
    EXPECT_EQ(mesh.indices.size() % 3, 0u);
    for (const VectorVertex& vertex : mesh.vertices) {
        ASSERT_TRUE(std::isfinite(vertex.uv.x) && std::isfinite(vertex.uv.y));
        ASSERT_LE(vertex.feather.Length(), 1.5f);
    }
}

// Drawn small, a sprite costs a fraction of its triangles; from the full-detail scale on, none are saved.
TEST(ShapeTessellatorLimitsTest, SmallDrawsTakeFewerTriangles) {
    const ShapeDefinition dot = ParseShapeDefinition(
        nlohmann::json::parse(R"({"size": [1, 1], "shapes": [{"type": "circle", "radius": 0.5, "feather": 0.2,
            "fill": [255, 255, 255]}]})"),
        "test.json", "T");
    const size_t full = ShapeTessellator::Tessellate(dot).indices.size();
    EXPECT_LT(ShapeTessellator::Tessellate(dot, 16.0f).indices.size() * 3, full);
    EXPECT_LT(ShapeTessellator::Tessellate(dot, 16.0f).indices.size(),
              ShapeTessellator::Tessellate(dot, 128.0f).indices.size());
    EXPECT_EQ(ShapeTessellator::Tessellate(dot, ShapeTessellator::FullDetailScale(dot)).indices.size(), full);
    EXPECT_EQ(ShapeTessellator::Tessellate(dot, std::nanf("")).indices.size(), full);
}

TEST(ShapeTessellatorLimitsTest, HostilePolygonsStayBoundedAndFinite) {
    // A polygon of hundreds of points, every edge crossing most others, must neither hang nor yield NaN.
    ShapeDefinition definition;
    definition.size = {2.0f, 2.0f};
    ShapePolygon polygon;
    for (int i = 0; i < 512; ++i) {
        const float angle = static_cast<float>(i) * 2.0f * Pi * 255.0f / 512.0f;
        polygon.points.push_back({std::cos(angle), std::sin(angle)});
    }
    polygon.fillRule = FillRule::EvenOdd;
    definition.shapes.push_back({polygon, Color{}, ShapeOutline{Color{}, 0.01f}, 0.0f});
    const VectorImage mesh = ShapeTessellator::Tessellate(definition);
    EXPECT_FALSE(mesh.Empty());
    for (const VectorVertex& vertex : mesh.vertices) {
        ASSERT_TRUE(std::isfinite(vertex.uv.x) && std::isfinite(vertex.uv.y));
    }
}

} // namespace
} // namespace Engine
