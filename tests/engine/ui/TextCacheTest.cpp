#include "engine/ui/TextCache.h"
#include "tests/support/OffscreenPicture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Big lines on a small screen: a few dozen of them hold more pixels than the screen has.
constexpr int Width = 640;
constexpr int Height = 360;

class TextCacheTest : public TestSupport::OffscreenFixture<Width, Height> {
protected:
    static constexpr size_t ScreenBytes = size_t{Width} * Height * 4;
    static constexpr int PixelSize = 64;
    static constexpr int Lines = 120;

    static std::string Score(int value) { return "Score " + std::to_string(value); }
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
