#include "engine/input/Input.h"

#include "tests/engine/input/SdlEvents.h"

#include <gtest/gtest.h>

namespace {

using SdlEvents::Finger;

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { input.SetViewport({1280, 720}, {1280, 720}); }

    Engine::Input input;
};

// Ten fingers are tracked; an eleventh press is ignored whole (no press, no move, no lift), while the ten
// keep their own places, and a freed place takes the next press.
TEST_F(InputTest, PressesBeyondTenFingersAreIgnoredAndTheHeldOnesKeepTheirPlaces) {
    std::vector<SDL_Event> presses;
    for (int finger = 1; finger <= 12; ++finger) {
        presses.push_back(Finger(SDL_FINGERDOWN, finger, 100.0f * static_cast<float>(finger), 600));
    }
    SdlEvents::Deliver(input, presses);
    EXPECT_EQ(input.Pointers().size(), 10u);
    EXPECT_EQ(input.PointerEvents().size(), 10u);
    EXPECT_FALSE(input.PointerHeld(11));

    SdlEvents::Deliver(input, {Finger(SDL_FINGERMOTION, 11, 50, 50), Finger(SDL_FINGERUP, 12, 50, 50),
                               Finger(SDL_FINGERMOTION, 3, 310, 590)});
    ASSERT_EQ(input.PointerEvents().size(), 1u);
    EXPECT_EQ(input.PointerEvents()[0].pointerId, 3);
    EXPECT_FLOAT_EQ(input.FindPointer(3)->position.x, 310.0f);
    EXPECT_FLOAT_EQ(input.FindPointer(1)->position.x, 100.0f);

    SdlEvents::Deliver(input, {Finger(SDL_FINGERUP, 1, 100, 600), Finger(SDL_FINGERDOWN, 11, 1100, 600)});
    EXPECT_TRUE(input.PointerHeld(11));
    EXPECT_EQ(input.Pointers().size(), 10u);
}

// What the browser page's own text field reports between two frames is the next frame's typing, once.
TEST_F(InputTest, TypingFromThePageArrivesInTheNextFrameOnly) {
    input.TypeFromPage(2, "Zed", true);
    EXPECT_TRUE(input.Typed().empty());
    input.BeginFrame();
    ASSERT_EQ(input.Typed().size(), 4u);
    EXPECT_EQ(input.Typed()[0].key, SDLK_BACKSPACE);
    EXPECT_EQ(input.Typed()[1].key, SDLK_BACKSPACE);
    EXPECT_EQ(input.Typed()[2].text, "Zed");
    EXPECT_EQ(input.Typed()[3].key, SDLK_RETURN);
    input.BeginFrame();
    EXPECT_TRUE(input.Typed().empty());
}

} // namespace
