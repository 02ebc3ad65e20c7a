#include "engine/ui/TextCache.h"
#include "engine/platform/Window.h"
#include "engine/render/SdlRenderer.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Big lines on a small screen: a few dozen of them hold more pixels than the screen has.
class TextCacheTest : public TestSupport::RuntimeFixture {
protected:
    static constexpr int Width = 640;
    static constexpr int Height = 360;
    static constexpr size_t ScreenBytes = size_t{Width} * Height * 4;
    static constexpr int PixelSize = 64;
    static constexpr int Lines = 120;

    void SetUp() override {
        RuntimeFixture::SetUp();
        window = Engine::Window::OpenOffscreen(Width, Height);
        ASSERT_NE(window, nullptr);
        renderer = std::make_unique<Engine::SdlRenderer>(window->Renderer());
    }
    void TearDown() override {
        if (renderer) {
            Engine::TextCache::Release(*renderer);
        }
        renderer.reset();
        window.reset();
        RuntimeFixture::TearDown();
    }

    static std::string Score(int value) { return "Score " + std::to_string(value); }

    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::SdlRenderer> renderer;
};

// A score that changes every frame keeps no more than a screenful of old lines, and the current one stays.
TEST_F(TextCacheTest, OldLinesGoOnceTheyFillAScreen) {
    Engine::TextCache& cache = Engine::TextCache::For(*renderer);
    Engine::TextTexture last;
    for (int value = 0; value < Lines; ++value) {
        last = cache.Line(Score(value), PixelSize, 0);
        ASSERT_NE(last.texture, 0u);
        Engine::TextCache::FrameDrawn(*renderer);
    }
    EXPECT_LE(cache.Bytes(), ScreenBytes);
    EXPECT_LT(cache.Count(), static_cast<size_t>(Lines));
    EXPECT_EQ(cache.Line(Score(Lines - 1), PixelSize, 0).texture, last.texture);
}

// One frame with more text than a screen: drawing it again makes no line anew.
TEST_F(TextCacheTest, LinesOfTheCurrentFrameStay) {
    Engine::TextCache& cache = Engine::TextCache::For(*renderer);
    std::vector<Engine::TextTexture> first;
    for (int value = 0; value < Lines; ++value) {
        first.push_back(cache.Line(Score(value), PixelSize, 0));
    }
    ASSERT_GT(cache.Bytes(), ScreenBytes);
    for (int value = 0; value < Lines; ++value) {
        EXPECT_EQ(cache.Line(Score(value), PixelSize, 0).texture, first[static_cast<size_t>(value)].texture)
            << Score(value);
    }
    EXPECT_EQ(cache.Count(), static_cast<size_t>(Lines));
}

} // namespace
