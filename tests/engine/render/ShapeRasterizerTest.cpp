/*
 * Draws small JSON shape definitions with ShapeRasterizer and checks the pixels that come out.
 * Render and RenderShapes parse the text, draw it and keep the image in the fixture, where each
 * new render replaces the last; PixelAt, AlphaAt and CoveredPixels read that kept image, so a
 * render has to come first. Single probes show where the art lies, and the summed alpha catches
 * shapes that come out slightly too large or too small. The tests at the end feed extreme sizes,
 * scales and coordinates.
 */
#include "engine/render/ShapeRasterizer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace Engine {
namespace {

// Definitions in these tests are drawn at one pixel per unit, so lengths read directly as pixels.
class ShapeRasterizerTest : public testing::Test {
protected:
    Image Render(const std::string& json, float pixelsPerUnit = 1.0f) {
        definition = ParseShapeDefinition(nlohmann::json::parse(json), "test.json", "T");
        image = rasterizer.Render(definition, pixelsPerUnit);
        return image;
    }
    Image RenderShapes(float width, float height, const std::string& shapes) {
        return Render(R"({"size": [)" + std::to_string(width) + ", " + std::to_string(height) +
                      R"(], "shapes": [)" + shapes + "]}");
    }

    const uint8_t* PixelAt(int x, int y) const {
        // Rows run from the top, four bytes a pixel: (4, 4) in an image 8 wide starts at byte (4 *
        // 8 + 4) * 4 = 144. Nothing checks the range, so x and y must lie inside the image.
        return &image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + x) * 4];
    }
    // The pixel holding a point given in sprite units around a centred pivot.
    int AlphaAt(float x, float y) const {
        // In a 20 x 20 image (-6, 5.5) reads column 4 and row floor(10 - 5.5) = 4. A point on a
        // pixel boundary goes to the pixel on its right or below it, so (0, 0) reads column 10,
        // row 10. The mapping holds only at one pixel per unit.
        const int column = static_cast<int>(std::floor(x + image.width * 0.5f));
        const int row = static_cast<int>(std::floor(image.height * 0.5f - y));
        return PixelAt(column, row)[3];
    }
    double CoveredPixels() const {
        double sum = 0.0;
        // Starts at the first alpha byte and steps one pixel at a time. A half-covered edge pixel
        // adds about 0.5, so for opaque art the sum is its area in pixels.
        for (size_t i = 3; i < image.pixels.size(); i += 4) {
            sum += image.pixels[i] / 255.0;
        }
        return sum;
    }

    ShapeRasterizer rasterizer;
    ShapeDefinition definition;
    Image image;
};

TEST_F(ShapeRasterizerTest, CircleCoversItsAreaAndIsSolidInside) {
    // Even the largest circle stays in the picture, reaching 1.3 + 30.7 = 32 of the 40 units to
    // the right, so no area is cut off.
    for (const float radius : {4.3f, 12.0f, 30.7f}) {
        SCOPED_TRACE(radius);
        RenderShapes(80, 80,
                     R"({"type": "circle", "center": [1.3, -2.2], "radius": )" + std::to_string(radius) +
                         R"(, "fill": [255, 255, 255]})");
        EXPECT_NEAR(CoveredPixels(), Pi * radius * radius, 0.01 * Pi * radius * radius);
        EXPECT_EQ(AlphaAt(1.3f, -2.2f), 255);
        EXPECT_EQ(AlphaAt(1.3f + radius + 1.5f, -2.2f), 0);
        EXPECT_EQ(AlphaAt(39.5f, 39.5f), 0);
    }
}

TEST_F(ShapeRasterizerTest, SharpBoxOnPixelEdgesFillsExactlyItsRect) {
    // Local x -6..2 and y 0..6 land on columns 4..11 and rows 4..9: y points up.
    RenderShapes(20, 20, R"({"type": "box", "center": [-2, 3], "size": [8, 6], "fill": [255, 255, 255]})");
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            const bool inside = x >= 4 && x < 12 && y >= 4 && y < 10;
            ASSERT_EQ(PixelAt(x, y)[3], inside ? 255 : 0) << x << ", " << y;
        }
    }
}

TEST_F(ShapeRasterizerTest, BoxRotatesCounterClockwiseKeepingItsArea) {
    RenderShapes(40, 40,
                 R"({"type": "box", "size": [24, 4], "radius": 1, "rotation": 30, "fill": [255, 255, 255]})");
    // 9 units along the box is inside its half length of 12. At 30 degrees that point is about
    // (7.8, 4.5); a clockwise turn would cover (7.8, -4.5) instead.
    const float along = 9.0f;
    EXPECT_EQ(AlphaAt(along * std::cos(Pi / 6), along * std::sin(Pi / 6)), 255);
    EXPECT_EQ(AlphaAt(along * std::cos(Pi / 6), -along * std::sin(Pi / 6)), 0);
    // Radius 1 turns four 1 x 1 corner squares into quarter circles that add up to Pi: 96 - (4 -
    // Pi) is about 95.14.
    const double area = 24.0 * 4.0 - (4.0 - Pi);
    EXPECT_NEAR(CoveredPixels(), area, 0.01 * area);
}

TEST_F(ShapeRasterizerTest, PivotAndUnitsPlaceTheArt) {
    // Pivot at the bottom-left corner: local (5, 15) is near the top-left of the image. At 2 pixels a unit
    // the image doubles.
    Render(R"({"size": [20, 20], "pivot": [0, 0], "shapes": [
        {"type": "circle", "center": [5, 15], "radius": 3, "fill": [255, 255, 255]}]})",
           2.0f);
    ASSERT_EQ(image.width, 40);
    ASSERT_EQ(image.height, 40);
    // Column 5 * 2 = 10, row (20 - 15) * 2 = 10. Row 30 is where the circle would land if y
    // pointed down.
    EXPECT_EQ(PixelAt(10, 10)[3], 255);
    EXPECT_EQ(PixelAt(10, 30)[3], 0);
    EXPECT_NEAR(CoveredPixels(), Pi * 36.0, 0.01 * Pi * 36.0);
}

TEST_F(ShapeRasterizerTest, ConcavePolygonLeavesItsNotchEmpty) {
    // A "U": a 16 x 16 square with an 8 x 12 notch cut from the top, on pixel edges and off them.
    for (const Vector2 offset : {Vector2{0, 0}, Vector2{0.37f, 0.61f}}) {
        SCOPED_TRACE(testing::Message() << offset.x << ", " << offset.y);
        std::string points;
        for (const Vector2 corner : {Vector2{-8, -8}, Vector2{8, -8}, Vector2{8, 8}, Vector2{4, 8},
                                     Vector2{4, -4}, Vector2{-4, -4}, Vector2{-4, 8}, Vector2{-8, 8}}) {
            points += (points.empty() ? "[" : ", [") + std::to_string(corner.x + offset.x) + ", " +
                      std::to_string(corner.y + offset.y) + "]";
        }
        RenderShapes(24, 24, R"({"type": "polygon", "fill": [255, 255, 255], "points": [)" + points + "]}");
        EXPECT_EQ(AlphaAt(offset.x, offset.y + 4), 0);
        EXPECT_EQ(AlphaAt(offset.x, offset.y - 6), 255);
        EXPECT_EQ(AlphaAt(offset.x + 6, offset.y + 6), 255);
        EXPECT_EQ(AlphaAt(offset.x - 6, offset.y + 6), 255);
        EXPECT_NEAR(CoveredPixels(), 16.0 * 16.0 - 8.0 * 12.0, 0.5);
    }
}

TEST_F(ShapeRasterizerTest, FillRuleDecidesTheCentreOfAStar) {
    // A five-pointed star drawn in one stroke winds twice around its centre.
    std::string points;
    for (int i = 0; i < 5; ++i) {
        const float angle = Pi / 2 + static_cast<float>(i) * 4.0f * Pi / 5.0f;
        points += (i ? ", [" : "[") + std::to_string(14.0f * std::cos(angle)) + ", " +
                  std::to_string(14.0f * std::sin(angle)) + "]";
    }
    for (const auto& [rule, centreAlpha] : {std::pair{"nonzero", 255}, std::pair{"evenodd", 0}}) {
        SCOPED_TRACE(rule);
        RenderShapes(32, 32,
                     R"({"type": "polygon", "fillRule": ")" + std::string(rule) +
                         R"(", "fill": [255, 255, 255], "points": [)" + points + "]}");
        // A winding of 2 is non-zero but even, so the rules disagree here. (0, 9) lies in the top
        // tip, above the inner pentagon that ends at about y = 4.3; the winding there is 1 and
        // both rules fill it.
        EXPECT_EQ(AlphaAt(0, 0), centreAlpha);
        EXPECT_EQ(AlphaAt(0, 9), 255);
    }
}

TEST_F(ShapeRasterizerTest, StrokeHasItsWidthAndRoundCaps) {
    RenderShapes(40, 20,
                 R"({"type": "stroke", "points": [[-10, 0], [10, 0]], "width": 8, "fill": [255, 255, 255]})");
    int column = 0;
    for (int y = 0; y < image.height; ++y) {
        column += PixelAt(20, y)[3];
    }
    EXPECT_NEAR(column, 8 * 255, 2);
    EXPECT_EQ(AlphaAt(12.6f, 0), 255);
    EXPECT_EQ(AlphaAt(13.6f, 3.6f), 0); // inside a square cap, outside a round one
    // The two half-round caps make one circle of radius 4 beside the 20 x 8 body: 160 + 50.3 =
    // 210.3.
    const double area = 20.0 * 8.0 + Pi * 16.0;
    EXPECT_NEAR(CoveredPixels(), area, 0.01 * area);
}

TEST_F(ShapeRasterizerTest, OutlineIsCentredOnTheEdge) {
    RenderShapes(40, 40,
                 R"({"type": "circle", "radius": 10, "outline": {"color": [255, 255, 255], "width": 3}})");
    // Width 3 centred on radius 10 covers radii 8.5 to 11.5. The definition has no fill, so the
    // inside must stay empty.
    EXPECT_EQ(AlphaAt(10, 0), 255);
    EXPECT_EQ(AlphaAt(0, -10), 255);
    EXPECT_EQ(AlphaAt(0, 0), 0);
    EXPECT_EQ(AlphaAt(6, 0), 0);
    EXPECT_EQ(AlphaAt(14, 0), 0);
}

TEST_F(ShapeRasterizerTest, FeatherFadesTowardsTheEdge) {
    RenderShapes(40, 40, R"({"type": "circle", "radius": 16, "feather": 16, "fill": [255, 255, 255]})");
    EXPECT_EQ(AlphaAt(0, 0), 255);
    // Comparing neighbours demands a falling ramp without fixing its curve. The fade runs inwards:
    // 12 still shows, while 17 is past the radius.
    EXPECT_GT(AlphaAt(4, 0), AlphaAt(8, 0));
    EXPECT_GT(AlphaAt(8, 0), AlphaAt(12, 0));
    EXPECT_GT(AlphaAt(12, 0), 0);
    EXPECT_EQ(AlphaAt(17, 0), 0);
}

TEST_F(ShapeRasterizerTest, ColoursBlendInStraightAlpha) {
    // Half-opaque blue over half-opaque red: alpha 0.75, colour (0.25 red + 0.5 blue) / 0.75.
    RenderShapes(8, 8, R"({"type": "box", "size": [8, 8], "fill": [255, 0, 0, 128]},
                          {"type": "box", "size": [4, 4], "fill": [0, 0, 255, 128]})");
    const uint8_t* corner = PixelAt(0, 0);
    EXPECT_EQ((std::vector<int>{corner[0], corner[1], corner[2], corner[3]}),
              (std::vector<int>{255, 0, 0, 128}));
    const uint8_t* middle = PixelAt(4, 4);
    // 128 / 255 is 0.502, so alpha is 0.502 + 0.502 * 0.498 = 0.752, or 192. Red is 0.25 / 0.752 *
    // 255 = 85 and blue 0.502 / 0.752 * 255 = 170.
    EXPECT_NEAR(middle[0], 85, 1);
    EXPECT_EQ(middle[1], 0);
    EXPECT_NEAR(middle[2], 170, 1);
    EXPECT_NEAR(middle[3], 192, 1);
}

TEST_F(ShapeRasterizerTest, TransparentPixelsNextToArtCarryItsColour) {
    RenderShapes(20, 20, R"({"type": "circle", "radius": 6, "fill": [200, 40, 30]})");
    int bordering = 0;
    for (int y = 1; y < image.height - 1; ++y) {
        for (int x = 1; x < image.width - 1; ++x) {
            const uint8_t* pixel = PixelAt(x, y);
            const bool nextToArt = PixelAt(x + 1, y)[3] > 0 || PixelAt(x - 1, y)[3] > 0;
            if (pixel[3] > 0 || nextToArt) {
                // Counts the fully transparent pixels checked, so the test cannot pass on the art
                // alone. Linear filtering mixes in their colour, and black there would darken the
                // edge of a scaled sprite.
                bordering += pixel[3] == 0;
                ASSERT_EQ((std::vector<int>{pixel[0], pixel[1], pixel[2]}), (std::vector<int>{200, 40, 30}))
                    << x << ", " << y;
            }
        }
    }
    EXPECT_GT(bordering, 0);
}

struct SizeCase {
    float width;
    float height;
    float pixelsPerUnit;
    int expectedWidth;
    int expectedHeight;
};

TEST_F(ShapeRasterizerTest, ImageSizeIsClampedAgainstHostileData) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Both sides must stay within 1 to 2048 and shrink together: 8 x 1 at 1e9 becomes 2048 x 256,
    // while 1e6 x 10 leaves 0.02 of a pixel for the height, raised to 1. 1e30 * 1e30 overflows a
    // float, yet the ratio of 1000 must still give 2048 x 2.
    for (const SizeCase& c :
         {SizeCase{1, 1, 64, 64, 64}, SizeCase{1.5f, 0.5f, 100, 150, 50}, SizeCase{1e6f, 10, 100, 2048, 1},
          SizeCase{8, 1, 1e9f, 2048, 256}, SizeCase{1, 8, 1e9f, 256, 2048},
          SizeCase{1e30f, 1e27f, 1e30f, 2048, 2}, SizeCase{1, 1, 0, 1, 1}, SizeCase{1, 1, -5, 1, 1},
          SizeCase{1, 1, nan, 1, 1}, SizeCase{0.001f, 0.001f, 10, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.pixelsPerUnit);
        ShapeDefinition sized;
        sized.size = {c.width, c.height};
        sized.shapes.push_back(
            {ShapeEllipse{{}, {c.width * 0.25f, c.height * 0.25f}}, Color{}, std::nullopt});
        const Image result = rasterizer.Render(sized, c.pixelsPerUnit);
        EXPECT_EQ(result.width, c.expectedWidth);
        EXPECT_EQ(result.height, c.expectedHeight);
        EXPECT_EQ(result.pixels.size(), static_cast<size_t>(c.expectedWidth) * c.expectedHeight * 4);
    }
}

TEST_F(ShapeRasterizerTest, ExtremeGeometryDrawsWithoutFaults) {
    // 3e38 is close to the largest float, so doubling or squaring it gives infinity, and infinity
    // minus infinity gives NaN. The repeated stroke point makes a segment with no length and so no
    // direction.
    const Image result = RenderShapes(32, 32, R"(
        {"type": "circle", "center": [1e30, -1e30], "radius": 1e35, "fill": [255, 255, 255]},
        {"type": "ellipse", "radii": [1e-30, 3e38], "rotation": 1e30, "fill": [255, 255, 255]},
        {"type": "box", "size": [3e38, 1e-30], "radius": 3e38, "fill": [255, 255, 255]},
        {"type": "polygon", "points": [[-3e38, -3e38], [3e38, 0], [0, 3e38]], "fill": [255, 255, 255],
         "outline": {"color": [0, 0, 0], "width": 3e38}},
        {"type": "stroke", "points": [[0, 0], [0, 0], [3e38, 3e38]], "width": 3e38, "feather": 3e38,
         "fill": [255, 255, 255]})");
    EXPECT_EQ(result.pixels.size(), 32u * 32u * 4u);
}

} // namespace
} // namespace Engine
