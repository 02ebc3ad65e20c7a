/*
 * Feeds InputReplay documents two ways: broken ones to see what is kept and logged, and a sound
 * one to see it steer a fighter. The parse tests need only the document and the global log. The
 * playing test builds a real scene, where on each frame the replay feeds the input, the canvas
 * passes touches to the joystick, and the controller reads the resulting axes.
 */
#include "game/control/InputReplay.h"

#include "engine/platform/Log.h"
#include "game/control/PlayerController.h"
#include "tests/game/control/ControlScene.h"

#include <gtest/gtest.h>

namespace {

using Game::InputReplay;

// kept counts the events that survive parsing; logged must follow the file name directly in the
// log, so it begins with the colon.
struct BadCase {
    const char* name;
    nlohmann::json document;
    size_t kept;
    const char* logged;
};

// The log is shared by the whole process: it is cleared so that a match can only come from the
// running test, and the echo is turned back on for the tests after it.
class InputReplayParseTest : public ::testing::TestWithParam<BadCase> {
protected:
    void SetUp() override {
        Engine::Log::Clear();
        Engine::Log::SetEcho(false);
    }
    void TearDown() override { Engine::Log::SetEcho(true); }
};

// Bad data is named with the file and left out; the rest still plays.
TEST_P(InputReplayParseTest, BadDataIsLoggedAndLeftOut) {
    const BadCase& c = GetParam();
    const InputReplay replay = InputReplay::Parse(c.document, "session.json");
    EXPECT_EQ(replay.EventCount(), c.kept);
    EXPECT_TRUE(Engine::Log::Contains(std::string("session.json") + c.logged))
        << Engine::Log::FormattedLines().back();
}

const nlohmann::json Good = {{"t", 0}, {"axis", "P1Vertical"}, {"value", 1}};

// The logged index is the event's place in the document, not among those kept: NoTime keeps event
// 0 and names /events/1.
INSTANTIATE_TEST_SUITE_P(
    Documents, InputReplayParseTest,
    ::testing::Values(
        BadCase{"NoEventList", nlohmann::json::array(), 0, ": expected { \"events\""},
        BadCase{"NoTime", {{"events", {Good, {{"axis", "P1Vertical"}, {"value", 1}}}}}, 1, ": /events/1"},
        BadCase{"NegativeTime",
                {{"events", {{{"t", -1}, {"axis", "P1Vertical"}, {"value", 1}}, Good}}},
                1,
                ": /events/0"},
        BadCase{"UnknownTouch",
                {{"events", {Good, {{"t", 1}, {"touch", "tap"}, {"finger", 1}, {"x", 0}, {"y", 0}}}}},
                1,
                ": /events/1"},
        BadCase{"TextValue",
                {{"events", {{{"t", 1}, {"axis", "P1Vertical"}, {"value", "up"}}}}},
                0,
                ": /events/0"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(InputReplayParseTest, AMissingFilePlaysNothing) {
    InputReplay replay = InputReplay::Load("/no/such/session.json");
    EXPECT_EQ(replay.EventCount(), 0u);
    EXPECT_TRUE(replay.Finished());
    EXPECT_TRUE(Engine::Log::Contains("Input replay not played"));
}

class InputReplayTest : public ControlTests::ControlFixture {};

// Each event lands in the first frame that starts at or after its time, so a replay repeats a run exactly.
// Frames are 0.02 s; the lone player's joystick sits bottom-right, centred at pixel (1140, 548) (72 units
// up).
TEST_F(InputReplayTest, TouchesAndAxisValuesArriveInTheirFrames) {
    // Touches are given as fractions of the 1280 by 720 viewport, so a replay does not depend on
    // pixels.
    const float x = 1140.0f / 1280.0f;
    const float y = 548.0f / 720.0f;
    // The release of the axis, at 0.16, is listed first, so this passes only if events play by
    // time and not by their place in the list.
    InputReplay replay = InputReplay::Parse(
        {{"events",
          {{{"t", 0.16}, {"axis", "P1Vertical"}, {"value", nullptr}},
           {{"t", 0.04}, {"touch", "down"}, {"finger", 5}, {"x", x}, {"y", y}},
           {{"t", 0.06}, {"touch", "move"}, {"finger", 5}, {"x", x + 60.0f / 1280.0f}, {"y", y}},
           {{"t", 0.1}, {"touch", "up"}, {"finger", 5}, {"x", x}, {"y", y}},
           {{"t", 0.12}, {"axis", "P1Vertical"}, {"value", 0.5}}}}},
        "session.json");
    // Replaces the fixture's hook. Feed has to come before DispatchInput, or a touch would reach
    // the joystick a frame late.
    runtime->onFrameStart = [this, &replay] {
        replay.Feed(input, runtime->GetTime().realTime);
        Engine::Canvas::DispatchInput(GetScene(), input);
    };
    LoadObjects({ControlTests::CanvasWith({ControlTests::Joystick("Joy", false)}),
                 ControlTests::Fighter("Hero", "Player", 0, false)});
    const auto& controller = Find<Game::PlayerController>("Hero/Torso");

    // Frame n starts at n * 0.02 s. The finger lands on the centre in frame 2 and gives 0, moves
    // 60 pixels, the full range, in frame 3 (0.06 s) and lifts in frame 5; the scripted 0.5 holds
    // from frame 6 until null lets it go in frame 8.
    const std::vector<float> horizontal{0, 0, 0, 1, 1, 0, 0, 0, 0, 0};
    const std::vector<float> vertical{0, 0, 0, 0, 0, 0, 0.5f, 0.5f, 0, 0};
    for (size_t frame = 0; frame < horizontal.size(); ++frame) {
        Frame();
        EXPECT_FLOAT_EQ(controller.hAxis, horizontal[frame]) << "frame " << frame;
        EXPECT_FLOAT_EQ(controller.vAxis, vertical[frame]) << "frame " << frame;
    }
    EXPECT_TRUE(replay.Finished());
}

} // namespace
