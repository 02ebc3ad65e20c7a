#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "tests/support/OffscreenPicture.h"

#include <gtest/gtest.h>

namespace {

nlohmann::json Rect(float x, float y, float width, float height) {
    return {{"type", "RectTransform"}, {"anchoredPosition", {x, y}}, {"sizeDelta", {width, height}}};
}

// A list (masked) whose tile, with a mask of its own, has scrolled out above it: the tile's white picture
// must not show anywhere, not even through the rounding of an empty clip at a fractional pixel (the canvas is
// drawn at half its 1280x720 reference, so the tile's edge falls on a half pixel).
class CanvasMaskTest : public TestSupport::OffscreenFixture<640, 360> {};

TEST_F(CanvasMaskTest, ATileScrolledOutOfItsListDrawsNothing) {
    const nlohmann::json fill = {
        {"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
    // Larger than its tile, as a sketch's floor may reach to the tile's edge and past it: only the masks hold
    // it.
    nlohmann::json overflowing = fill;
    overflowing["sizeDelta"] = {20, 20};
    const nlohmann::json tile = {
        {"name", "Tile"},
        {"components", {Rect(0, 201, 400, 101), {{"type", "RectMask"}}}},
        {"children",
         {{{"name", "Picture"},
           {"components", {overflowing, {{"type", "UIImage"}, {"color", "#FFFFFF"}}}}}}}};
    Load({{"objects",
           {{{"name", "Canvas"},
             {"components", {{{"type", "Canvas"}}, fill}},
             {"children",
              {{{"name", "List"},
                {"components", {Rect(0, -90, 600, 181), {{"type", "RectMask"}}}},
                {"children", {tile}}}}}}}}});
    renderer->Clear({0.0f, 0.0f, 0.0f, 1.0f});
    Engine::Canvas::DrawAll(GetScene(), *renderer);
    const Engine::Image image = renderer->ReadPixels();
    int lit = 0;
    for (size_t at = 0; at + 3 < image.pixels.size(); at += 4) {
        lit += image.pixels[at] > 128 ? 1 : 0;
    }
    EXPECT_EQ(lit, 0);
}

} // namespace
