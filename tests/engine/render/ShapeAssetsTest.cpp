#include "engine/platform/Window.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/ShapeDefinition.h"
#include "engine/render/ShapeRasterizer.h"
#include "engine/render/ShapeTessellator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

namespace Engine {
namespace {

// Looks only at the top level of the folder, in whatever order the file system gives. A missing
// folder makes the iterator throw.
std::vector<std::filesystem::path> SpriteFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(RB_ASSET_DIR) / "sprites")) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    return files;
}

// Covered area in whole pixels: two opaque pixels and one with alpha 51 give 1 + 1 + 0.2 = 2.2.
double Coverage(const Image& image) {
    double sum = 0.0;
    for (size_t i = 3; i < image.pixels.size(); i += 4) {
        sum += image.pixels[i] / 255.0;
    }
    return sum;
}

// Pixels partly covered in either picture: the edges, where the two may fairly differ.
double Boundary(const Image& a, const Image& b) {
    double count = 0.0;
    for (size_t i = 3; i < a.pixels.size(); i += 4) {
        // The remainder is zero only for alpha 0 and 255, so every value from 1 to 254 counts as
        // an edge. A pixel that is partial in both pictures counts once. Both images must have the
        // same size, as one index reads both.
        count += (a.pixels[i] % 255 != 0) || (b.pixels[i] % 255 != 0) ? 1.0 : 0.0;
    }
    return count;
}

// Every sprite file parses cleanly and every shape in it draws something; the game draws the triangles, the
// art was drawn and checked as rasterised pictures, and nothing of a sprite may get lost or doubled on the
// way.
TEST(ShapeAssetsTest, EverySpriteParsesAndDrawsAsTrianglesLikeItsRasterisedPicture) {
    // Large enough that the software renderer's whole-pixel corners do not swamp thin parts.
    constexpr float LongerSide = 384.0f;
    const std::vector<std::filesystem::path> files = SpriteFiles();
    ASSERT_FALSE(files.empty());
    ShapeRasterizer rasterizer;
    for (const std::filesystem::path& path : files) {
        const ShapeDefinitionFile file = LoadShapeDefinitionFile(path.string());
        EXPECT_TRUE(file.errors.empty()) << path.filename() << ": " << testing::PrintToString(file.errors);
        EXPECT_FALSE(file.definitions.empty()) << path.filename();
        for (const ShapeDefinition& definition : file.definitions) {
            const Image expected =
                rasterizer.Render(definition, LongerSide / std::max(definition.size.x, definition.size.y));
            const std::unique_ptr<Window> window = Window::OpenOffscreen(expected.width, expected.height);
            SdlRenderer renderer(window->Renderer());
            renderer.Clear({0.0f, 0.0f, 0.0f, 0.0f});
            const TextureId texture = renderer.CreateVectorTexture(ShapeTessellator::Tessellate(definition));
            renderer.DrawQuad(texture, {0.0f, 0.0f},
                              {static_cast<float>(expected.width), static_cast<float>(expected.height)},
                              {0.0f, 0.0f}, 0.0f, {});
            const Image drawn = renderer.ReadPixels();
            const double want = Coverage(expected);
            EXPECT_GT(want, 0.0) << path.filename() << ": " << definition.name << " draws nothing";
            // Corners rounded to whole pixels move edges a little; a lost or doubled shape moves far more.
            EXPECT_NEAR(Coverage(drawn), want, 0.03 * want + 0.15 * Boundary(expected, drawn))
                << path.filename() << ": " << definition.name;
        }
    }
}

TEST(ShapeAssetsTest, StarterSetIsPresent) {
    const ShapeDefinitionFile file =
        LoadShapeDefinitionFile((std::filesystem::path(RB_ASSET_DIR) / "sprites" / "shapes.json").string());
    for (const char* name : {"Circle", "Square", "RoundedBox", "HeadRound", "HeadSquare", "SoftDot", "Spark",
                             "BloodDrop", "Panel", "Button", "JoystickBase", "JoystickStick", "Spike",
                             "SpikeStrip", "Saw", "Barrel", "Glow"}) {
        // Searched in shapes.json alone; a sprite of the same name in another file does not count.
        EXPECT_NE(file.Find(name), nullptr) << name;
    }
}

} // namespace
} // namespace Engine
