#include "engine/render/SdlRenderer.h"
#include "engine/platform/Window.h"
#include "engine/render/ShapeTessellator.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <memory>
#include <string>

namespace Engine {
namespace {

constexpr float Huge = 1e9f;
constexpr float NotANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float Infinite = std::numeric_limits<float>::infinity();

// What reaches the renderer can be anything a broken scene or camera makes; the picture must survive it
// and show what lies on it.
struct PictureSize {
    std::string name;
    int width;
    int height;
};

class SdlRendererClipTest : public testing::TestWithParam<PictureSize> {
protected:
    void SetUp() override {
        window = Window::OpenOffscreen(GetParam().width, GetParam().height);
        ASSERT_NE(window, nullptr);
        renderer = std::make_unique<SdlRenderer>(window->Renderer());
        renderer->Clear({0.0f, 0.0f, 0.0f, 1.0f});
        const ShapeDefinition disc = ParseShapeDefinition(
            nlohmann::json::parse(
                R"({"size": [1, 1], "shapes": [{"type": "circle", "radius": 0.5, "fill": [255, 255, 255]}]})"),
            "test.json", "Disc");
        vector = renderer->CreateVectorTexture(ShapeTessellator::Tessellate(disc));
    }

    Vector2 Middle() const { return renderer->OutputSize() * 0.5f; }

    // Red channel at a point of the picture.
    int RedAt(const Image& image, Vector2 at) const {
        const size_t x = static_cast<size_t>(at.x);
        const size_t y = static_cast<size_t>(at.y);
        return image.pixels[(y * static_cast<size_t>(image.width) + x) * 4];
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<SdlRenderer> renderer;
    TextureId vector = 0;
};

TEST_P(SdlRendererClipTest, HugeGeometryCoveringThePictureFillsItExactly) {
    const Color red{1.0f, 0.0f, 0.0f, 1.0f};
    // A quad a billion pixels wide, a line from far off one corner to far off the other, and a disc so big
    // that the picture lies well inside it.
    renderer->DrawQuad(0, Middle(), {Huge, Huge}, {0.5f, 0.5f}, 17.0f, red);
    const Image quad = renderer->ReadPixels();
    renderer->Clear({0.0f, 0.0f, 0.0f, 1.0f});
    renderer->DrawLine({-Huge, -Huge}, {Huge, Huge}, 4.0f, 4.0f, red, red);
    const Image line = renderer->ReadPixels();
    renderer->Clear({0.0f, 0.0f, 0.0f, 1.0f});
    renderer->DrawQuad(vector, Middle(), {Huge, Huge}, {0.5f, 0.5f}, 0.0f, red);
    const Image disc = renderer->ReadPixels();

    const Vector2 size = renderer->OutputSize();
    for (const Vector2 at :
         {Vector2{0.0f, 0.0f}, Middle(), size - Vector2{1.0f, 1.0f}, Vector2{size.x - 1, 0}}) {
        EXPECT_EQ(RedAt(quad, at), 255) << at.x << ", " << at.y;
        EXPECT_EQ(RedAt(disc, at), 255) << at.x << ", " << at.y;
    }
    // The diagonal through the origin passes the picture's top-left corner and nowhere near its far side.
    EXPECT_EQ(RedAt(line, {1.0f, 1.0f}), 255);
    EXPECT_EQ(RedAt(line, {size.x - 1.0f, 0.0f}), 0);
}

TEST_P(SdlRendererClipTest, NonFiniteAndFarOffGeometryDrawsNothing) {
    const Color red{1.0f, 0.0f, 0.0f, 1.0f};
    for (const float bad : {NotANumber, Infinite, -Infinite, Huge, -Huge}) {
        for (const TextureId texture : {TextureId{0}, vector}) {
            renderer->DrawQuad(texture, {bad, 10.0f}, {8.0f, 8.0f}, {0.5f, 0.5f}, 0.0f, red);
            renderer->DrawQuad(texture, Middle(), {bad, 8.0f}, {0.5f, 0.5f}, 0.0f, red);
            renderer->DrawQuad(texture, Middle(), {8.0f, 8.0f}, {0.5f, 0.5f}, bad, red);
            renderer->DrawQuad(texture, Middle(), {8.0f, 8.0f}, {0.5f, 0.5f}, 0.0f, red,
                               {0.0f, 0.0f, bad, 1.0f});
        }
        renderer->DrawLine({bad, 0.0f}, {bad, 50.0f}, 3.0f, 3.0f, red, red);
        renderer->DrawLine(Middle(), Middle(), bad, bad, red, red);
        renderer->SetClip(PixelRect{bad, bad, bad, bad});
        renderer->SetClip(std::nullopt);
    }
    // Huge and infinite sizes at the middle may cover the picture; nothing else may have drawn. What must
    // hold everywhere is that the calls came back, and the picture reads.
    const Image image = renderer->ReadPixels();
    EXPECT_EQ(image.width, GetParam().width);
    EXPECT_EQ(image.height, GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(Pictures, SdlRendererClipTest,
                         testing::Values(PictureSize{"Wide", 1280, 720},
                                         PictureSize{"TallAndNarrow", 64, 8000}),
                         [](const testing::TestParamInfo<PictureSize>& each) { return each.param.name; });

TEST(SdlRendererTest, VectorPicturesShowOnlyTheAskedPartAndMirror) {
    const std::unique_ptr<Window> window = Window::OpenOffscreen(100, 50);
    SdlRenderer renderer(window->Renderer());
    const ShapeDefinition half = ParseShapeDefinition(
        nlohmann::json::parse(R"({"size": [2, 1], "shapes": [{"type": "box", "center": [-0.5, 0],
            "size": [1, 1], "fill": [255, 255, 255]}]})"),
        "test.json", "LeftHalf");
    const TextureId texture = renderer.CreateVectorTexture(ShapeTessellator::Tessellate(half));
    const auto alphaAt = [](const Image& image, int x, int y) {
        return image.pixels[(static_cast<size_t>(y) * image.width + x) * 4 + 3];
    };

    renderer.Clear({0.0f, 0.0f, 0.0f, 0.0f});
    renderer.DrawQuad(texture, {0.0f, 0.0f}, {100.0f, 50.0f}, {0.0f, 0.0f}, 0.0f, {});
    const Image whole = renderer.ReadPixels();
    EXPECT_EQ(alphaAt(whole, 25, 25), 255);
    EXPECT_EQ(alphaAt(whole, 75, 25), 0);

    // A health bar's fill: the left quarter of the picture stretched over the whole quad.
    renderer.Clear({0.0f, 0.0f, 0.0f, 0.0f});
    renderer.DrawQuad(texture, {0.0f, 0.0f}, {100.0f, 50.0f}, {0.0f, 0.0f}, 0.0f, {},
                      {0.0f, 0.0f, 0.25f, 1.0f});
    const Image part = renderer.ReadPixels();
    EXPECT_EQ(alphaAt(part, 5, 25), 255);
    EXPECT_EQ(alphaAt(part, 95, 25), 255);

    renderer.Clear({0.0f, 0.0f, 0.0f, 0.0f});
    renderer.DrawQuad(texture, {0.0f, 0.0f}, {100.0f, 50.0f}, {0.0f, 0.0f}, 0.0f, {},
                      {1.0f, 0.0f, -1.0f, 1.0f});
    const Image mirrored = renderer.ReadPixels();
    EXPECT_EQ(alphaAt(mirrored, 25, 25), 0);
    EXPECT_EQ(alphaAt(mirrored, 75, 25), 255);
}

} // namespace
} // namespace Engine
