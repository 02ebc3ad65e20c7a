/*
 * Draws a line of text over a coloured full-screen backdrop into an offscreen picture and counts
 * the pixels whose brightness differs clearly from the backdrop's. SetUp builds the scene from the
 * case's colour and rim setting, then the test draws the canvas once and reads the picture back.
 */
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "tests/support/OffscreenPicture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// The name becomes the test's suffix, and outlined switches the rim between a width of 3 and 0.
struct Backdrop {
    std::string name;
    std::string color;
    bool outlined;
    // Whether some letters must stand out from the backdrop.
    bool readable;
};

// Yellow letters with a dark rim, as the hit texts are drawn, over a full-screen backdrop: whatever the
// backdrop, the letters or their rim stand out from it; without the rim, letters of the backdrop's own colour
// vanish (which shows what the rim is for).
constexpr int Width = 640;
constexpr int Height = 360;

class UITextOutlineTest : public TestSupport::OffscreenFixture<Width, Height>,
                          public testing::WithParamInterface<Backdrop> {
protected:
    void SetUp() override {
        OffscreenFixture::SetUp();
        const nlohmann::json fill = {
            {"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
        const nlohmann::json text = {{"type", "UIText"},
                                     {"text", "Head Punch"},
                                     {"fontSize", 72},
                                     {"alignment", "middleCenter"},
                                     {"wrap", false},
                                     {"bold", true},
                                     {"color", "#FFE14D"},
                                     {"outlineWidth", GetParam().outlined ? 3 : 0},
                                     {"outlineColor", "#140A05"}};
        // Backdrop comes before Text among the children so that the letters are drawn over it. The
        // text is centred in the full-screen rectangle, which leaves the corner free for sampling
        // the backdrop.
        Load({{"objects",
               {{{"name", "Canvas"},
                 {"components", {{{"type", "Canvas"}}, fill}},
                 {"children",
                  {{{"name", "Backdrop"},
                    {"components", {fill, {{"type", "UIImage"}, {"color", GetParam().color}}}}},
                   {{"name", "Text"}, {"components", {fill, text}}}}}}}}});
    }

    // Takes a pixel index, not a byte offset: four bytes make a pixel and the fourth is ignored.
    // The weights add up to 1, so the result runs from 0 to 1.
    static float Luminance(const Engine::Image& image, size_t pixel) {
        const uint8_t* rgb = &image.pixels[pixel * 4];
        return (0.2126f * rgb[0] + 0.7152f * rgb[1] + 0.0722f * rgb[2]) / 255.0f;
    }
};

TEST_P(UITextOutlineTest, LettersStandOutFromTheBackdrop) {
    renderer->Clear({0.0f, 0.0f, 0.0f, 1.0f});
    Engine::Canvas::DrawAll(GetScene(), *renderer);
    const Engine::Image image = renderer->ReadPixels();
    ASSERT_EQ(image.width, Width);
    // A corner shows the backdrop alone.
    const float backdrop = Luminance(image, 0);
    int standingOut = 0;
    for (size_t pixel = 0; pixel < static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
         ++pixel) {
        // Letters measure about 0.87 and the rim about 0.05, so a gap of 0.3 is met by at least
        // one of them on each outlined backdrop. On "Blood", about 0.21, only the letters pass; on
        // "WhiteStyle", about 0.95, only the rim does.
        if (std::abs(Luminance(image, pixel) - backdrop) > 0.3f) {
            ++standingOut;
        }
    }
    if (GetParam().readable) {
        // A small share of the 230400 pixels, yet more than a few stray ones could reach.
        EXPECT_GT(standingOut, 500);
    } else {
        // Exactly zero holds because letters blended onto their own colour leave it unchanged,
        // even at soft edges.
        EXPECT_EQ(standingOut, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Backdrops, UITextOutlineTest,
                         testing::Values(Backdrop{"OwnColour", "#FFE14D", true, true},
                                         Backdrop{"Blood", "#C41010", true, true},
                                         Backdrop{"WhiteStyle", "#F2F2EE", true, true},
                                         Backdrop{"DarkStyle", "#14161C", true, true},
                                         Backdrop{"OwnColourWithoutRim", "#FFE14D", false, false}),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

} // namespace
