/*
 * Checks which value a named axis gives when a joystick, a script and the keys can all supply one.
 * Key presses go as SDL events into the global Input, from which the axes take their key values;
 * joystick and scripted values are set on InputAxes directly. Both hold global state, so the
 * fixture resets them before and after each test.
 */
#include "engine/input/InputAxes.h"

#include "engine/input/Input.h"
#include "tests/engine/input/SdlEvents.h"
#include "tests/support/TestNames.h"

#include <gtest/gtest.h>

namespace {

class InputAxesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Input::Global().Reset();
        Engine::InputAxes::Reset();
    }
    void TearDown() override {
        Engine::Input::Global().Reset();
        Engine::InputAxes::Reset();
    }
    // No key-up follows, so the key stays held until Input is reset.
    static void Hold(SDL_Scancode key) {
        SdlEvents::Deliver(Engine::Input::Global(), {SdlEvents::Key(SDL_KEYDOWN, key)});
    }
};

struct KeyCase {
    const char* axis;
    SDL_Scancode key;
    float value;
};

class AxisKeyTest : public InputAxesTest, public ::testing::WithParamInterface<KeyCase> {};

// Player 1 on W A S D, player 2 on the arrows; a key of one player never moves the other.
TEST_P(AxisKeyTest, EachKeyDrivesItsOwnAxisOnly) {
    const KeyCase& c = GetParam();
    Hold(c.key);
    // All four axes are read for each key: with D held, P1Horizontal must be 1 and the other three
    // 0.
    for (const char* axis : {"P1Horizontal", "P1Vertical", "P2Horizontal", "P2Vertical"}) {
        // The std::string makes this compare the text; two plain char pointers would compare
        // addresses.
        EXPECT_FLOAT_EQ(Engine::InputAxes::Get(axis), std::string(axis) == c.axis ? c.value : 0.0f) << axis;
    }
}

// An axis appears in two rows and test names must be unique, so the key is part of the name.
INSTANTIATE_TEST_SUITE_P(Keys, AxisKeyTest,
                         ::testing::Values(KeyCase{"P1Horizontal", SDL_SCANCODE_D, 1},
                                           KeyCase{"P1Horizontal", SDL_SCANCODE_A, -1},
                                           KeyCase{"P1Vertical", SDL_SCANCODE_W, 1},
                                           KeyCase{"P1Vertical", SDL_SCANCODE_S, -1},
                                           KeyCase{"P2Horizontal", SDL_SCANCODE_RIGHT, 1},
                                           KeyCase{"P2Horizontal", SDL_SCANCODE_LEFT, -1},
                                           KeyCase{"P2Vertical", SDL_SCANCODE_UP, 1},
                                           KeyCase{"P2Vertical", SDL_SCANCODE_DOWN, -1}),
                         [](const auto& each) {
                             return TestSupport::TestName(std::string(each.param.axis) + " " +
                                                          SDL_GetScancodeName(each.param.key));
                         });

// A held joystick answers first, then a scripted value, then the keys; each withdrawn layer uncovers the
// next.
TEST_F(InputAxesTest, JoystickThenScriptThenKeys) {
    Hold(SDL_SCANCODE_D);
    // Only the address matters: it marks the owner, by which Withdraw finds what Publish set.
    const int joystick = 0;
    // The three layers hold different values, -0.6, 0.3 and 1, so each result shows which one
    // answered.
    Engine::InputAxes::SetScripted("P1Horizontal", 0.3f);
    Engine::InputAxes::Publish("P1Horizontal", -0.6f, &joystick);
    EXPECT_FLOAT_EQ(Engine::InputAxes::Get("P1Horizontal"), -0.6f);
    Engine::InputAxes::Withdraw(&joystick);
    EXPECT_FLOAT_EQ(Engine::InputAxes::Get("P1Horizontal"), 0.3f);
    Engine::InputAxes::ClearScripted("P1Horizontal");
    EXPECT_FLOAT_EQ(Engine::InputAxes::Get("P1Horizontal"), 1.0f);
    // An unknown axis reads as zero rather than failing.
    EXPECT_FLOAT_EQ(Engine::InputAxes::Get("NoSuchAxis"), 0.0f);
}

} // namespace
