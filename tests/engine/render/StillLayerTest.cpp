#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/WorldRenderer.h"
#include "tests/support/OffscreenPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

constexpr int Width = 480;
constexpr int Height = 270;

// The game's renderer with no pictures to draw into: the world as it is drawn without its still layer.
class NoTargets : public Engine::Renderer {
public:
    explicit NoTargets(Engine::Renderer& inner) : inner_(inner) {}
    Engine::TextureId CreateTexture(const Engine::Image& image) override {
        return inner_.CreateTexture(image);
    }
    Engine::TextureId CreateVectorTexture(Engine::VectorImage image) override {
        return inner_.CreateVectorTexture(std::move(image));
    }
    void DestroyTexture(Engine::TextureId texture) override { inner_.DestroyTexture(texture); }
    Engine::Vector2 OutputSize() const override { return inner_.OutputSize(); }
    void Clear(const Engine::Color& color) override { inner_.Clear(color); }
    void DrawQuad(Engine::TextureId texture, Engine::Vector2 position, Engine::Vector2 size,
                  Engine::Vector2 pivot, float degrees, const Engine::Color& tint,
                  const Engine::PixelRect& uv) override {
        inner_.DrawQuad(texture, position, size, pivot, degrees, tint, uv);
    }
    void DrawLine(Engine::Vector2 from, Engine::Vector2 to, float fromWidth, float toWidth,
                  const Engine::Color& fromColor, const Engine::Color& toColor) override {
        inner_.DrawLine(from, to, fromWidth, toWidth, fromColor, toColor);
    }
    void SetClip(const std::optional<Engine::PixelRect>& clip) override { inner_.SetClip(clip); }
    void Present() override { inner_.Present(); }
    Engine::RenderStats FrameStats() const override { return inner_.FrameStats(); }

private:
    Engine::Renderer& inner_;
};

class StillLayerTest : public TestSupport::OffscreenFixture<Width, Height> {
protected:
    void SetUp() override {
        OffscreenFixture::SetUp();
        Load({{"objects",
               {{{"name", "Camera"},
                 {"components",
                  {{{"type", "Camera"}, {"orthographicSize", 5}, {"backgroundColor", "#101010"}}}}},
                {{"name", "Backdrop"},
                 {"z", 10},
                 {"components",
                  {{{"type", "SpriteRenderer"},
                    {"sprite", "ArenaDark"},
                    {"size", {80, 45}},
                    {"sortingOrder", -10}}}}},
                {{"name", "Floor"},
                 {"position", {0, -4}},
                 {"components",
                  {{{"type", "SpriteRenderer"},
                    {"sprite", "Square"},
                    {"size", {20, 2}},
                    {"color", "#59606E"}}}}},
                {{"name", "Mover"},
                 {"components",
                  {{{"type", "SpriteRenderer"},
                    {"sprite", "Square"},
                    {"size", {1, 1}},
                    {"color", "#FF3030"},
                    {"sortingOrder", 2}}}}}}}});
    }

    // Frame by frame the mover steps right; the last frame's picture and counts.
    std::pair<Engine::Image, Engine::RenderStats> Draw(Engine::Renderer& through) {
        Engine::WorldRenderer world(through);
        Engine::SceneObject* mover = GetScene().FindObject("Mover");
        for (int frame = 0; frame < 4; ++frame) {
            mover->SetPosition({-3.0f + 1.5f * static_cast<float>(frame), 0.5f});
            world.Render(GetScene());
            if (frame < 3) {
                through.Present();
            }
        }
        Engine::Image drawn = renderer->ReadPixels();
        through.Present();
        return {std::move(drawn), through.FrameStats()};
    }
};

// Under an unmoved camera the still layer shows the backdrop and the floor as they are drawn directly, with
// what moves drawn over it and not kept in it, and fills about one screen instead of several. Only the soft
// rims of shapes that reach past the screen may differ a little: the picture cuts them at its own edges.
TEST_F(StillLayerTest, ShowsTheStillWorldAsDrawnDirectlyAtAFractionOfThePixels) {
    NoTargets direct(*renderer);
    const auto [expected, directStats] = Draw(direct);
    const auto [shown, layerStats] = Draw(*renderer);

    ASSERT_EQ(expected.pixels.size(), shown.pixels.size());
    size_t differing = 0;
    int most = 0;
    for (size_t i = 0; i < expected.pixels.size(); ++i) {
        const int difference = std::abs(expected.pixels[i] - shown.pixels[i]);
        differing += difference > 0 ? 1 : 0;
        most = std::max(most, difference);
    }
    EXPECT_LE(most, 40);
    EXPECT_LT(differing, expected.pixels.size() / 100);
    const double screen = static_cast<double>(Width) * Height;
    EXPECT_GT(directStats.pixelsFilled / screen, 1.5);
    EXPECT_LT(layerStats.pixelsFilled / screen, 1.2);
}

} // namespace
