/*
 * Checks how a joystick takes its look, side, size and touch zone from the player's settings. Each
 * case loads a canvas with one joystick, writes the settings into the shared GameData record, runs
 * two frames and compares the components with the expected values. The record outlives the scene,
 * so a case sets every setting it relies on.
 */
#include "game/control/PlayerJoystick.h"

#include "engine/input/OnScreenJoystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/progress/GameData.h"
#include "tests/game/control/ControlScene.h"

#include <gtest/gtest.h>

namespace {

// joyOnLeft is the stored setting and left the side expected on screen; the two differ when two
// people play. color and width are expected results too, while floating is both set and expected.
struct PlacementCase {
    const char* name;
    int backgroundStyle;
    bool twoPlayersMode;
    bool joyOnLeft;
    bool secondPlayer;
    Engine::Color color;
    bool left;
    int joystickSize;
    float width;
    bool floating;
};

constexpr Engine::Color White{1, 1, 1, 1};
constexpr Engine::Color Blue{0, 0, 1, 1};
constexpr Engine::Color Grey{0.5f, 0.5f, 0.5f, 1};

class PlayerJoystickTest : public ControlTests::ControlFixture,
                           public ::testing::WithParamInterface<PlacementCase> {};

// Colour from the style, corner from the mode and the record's side, 40 units in from the side and 72 up from
// the bottom (clear of a phone's gesture bar); size and floating from the record; a zone on the joystick's
// half of the screen, the lower 60% alone and 80% when two people share the screen.
TEST_P(PlayerJoystickTest, FirstFrameColoursAndPlacesTheJoystick) {
    const PlacementCase& c = GetParam();
    LoadObjects({ControlTests::CanvasWith({ControlTests::Joystick("Joy", c.secondPlayer)})});
    // Written after loading but before any frame, so the joystick has to read the record when it
    // first runs, not while it is being loaded.
    Game::GameData* record = Game::GameData::Instance();
    record->backgroundStyle = c.backgroundStyle;
    record->TwoPlayersMode = c.twoPlayersMode;
    record->joyOnLeft = c.joyOnLeft;
    record->joystickSize = c.joystickSize;
    record->joystickFloating = c.floating;
    Frame();
    Frame();

    const auto& settings = Find<Game::PlayerJoystick>("Canvas/Joy");
    EXPECT_EQ(settings.colorizeColor, c.color);
    // onLeft repeats the record even when the mode overrides it and the joystick stands on the
    // other side.
    EXPECT_EQ(settings.onLeft, c.joyOnLeft);
    EXPECT_EQ(Find<Engine::UIImage>("Canvas/Joy/Base").color, c.color);
    EXPECT_EQ(Find<Engine::UIImage>("Canvas/Joy/Stick").color, c.color);
    const auto& joystick = Find<Engine::OnScreenJoystick>("Canvas/Joy");
    // The axes follow the player alone, whichever side the joystick is on.
    EXPECT_EQ(joystick.horizontalAxis, c.secondPlayer ? "P2Horizontal" : "P1Horizontal");
    EXPECT_EQ(joystick.verticalAxis, c.secondPlayer ? "P2Vertical" : "P1Vertical");

    // y grows upward, so min.y is the gap below. The edge nearest the side is compared, which
    // holds for any width: on the right it is 1280 - 40 = 1240.
    const Engine::UiRect rect = Find<Engine::RectTransform>("Canvas/Joy").Rect();
    EXPECT_FLOAT_EQ(rect.min.y, 72.0f);
    EXPECT_FLOAT_EQ(rect.Size().x, c.width);
    EXPECT_FLOAT_EQ(c.left ? rect.min.x : rect.max.x, c.left ? 40.0f : 1240.0f);
    EXPECT_EQ(joystick.floating, c.floating);
    // Zones are fractions of the screen from the bottom left. Two players get x from 0 to 0.5 and
    // from 0.5 to 1, so the halves meet without overlapping.
    EXPECT_EQ(joystick.zoneMin, (Engine::Vector2{c.left ? 0.0f : 0.5f, 0.0f}));
    EXPECT_EQ(joystick.zoneMax, (Engine::Vector2{c.left ? 0.5f : 1.0f, c.twoPlayersMode ? 0.8f : 0.6f}));
    EXPECT_EQ(Find<Engine::RectTransform>("Canvas/Joy/Base").anchoredPosition, (Engine::Vector2{0.5f, 0.5f}));
}

// Sizes 0, 1 and 2 give widths of 160, 200 and 260. Both two-player cases store the side opposite
// to the expected one, so they fail if the record's side is followed there: the first player stays
// left and the second right.
INSTANTIATE_TEST_SUITE_P(Settings, PlayerJoystickTest,
                         ::testing::Values(PlacementCase{"ClassicAloneOnTheRight", 0, false, false, false,
                                                         White, false, 1, 200.0f, false},
                                           PlacementCase{"ClassicAloneOnTheLeftSmallFloating", 0, false, true,
                                                         false, White, true, 0, 160.0f, true},
                                           PlacementCase{"WhiteTwoPlayersFirstLeftLarge", 1, true, false,
                                                         false, Blue, true, 2, 260.0f, false},
                                           PlacementCase{"ColourTwoPlayersSecondRight", 2, true, true, true,
                                                         Grey, false, 1, 200.0f, true}),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
