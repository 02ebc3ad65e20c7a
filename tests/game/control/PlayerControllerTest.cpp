#include "game/control/PlayerController.h"

#include "engine/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/fighter/StickMan.h"
#include "game/progress/GameData.h"
#include "tests/game/control/ControlScene.h"
#include "tests/support/TestNames.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using ControlTests::ControlFixture;
using SdlEvents::Finger;
using SdlEvents::Key;

struct ForceCase {
    const char* name;
    float h;
    float v;
    // Set on the controller after loading, in place of its default, so that the expected numbers
    // follow from the row alone.
    float liftForce;
    Engine::Vector2 up;
    Engine::Vector2 side;
};

class PlayerControllerForceTest : public ControlFixture, public ::testing::WithParamInterface<ForceCase> {};

// Player 1's axes, set on the scripted layer as bots and replays do, turned into one step's force.
TEST_P(PlayerControllerForceTest, AxesBecomeLiftAndSideForces) {
    const ForceCase& c = GetParam();
    LoadObjects({ControlTests::Fighter("Hero", "Player", 0, false)});
    auto& controller = Find<Game::PlayerController>("Hero/Torso");
    // This and the axes must be set before the frame runs, as the forces compared below are the
    // ones that frame computes.
    controller.liftForce = c.liftForce;
    Engine::InputAxes::SetScripted("P1Horizontal", c.h);
    Engine::InputAxes::SetScripted("P1Vertical", c.v);
    Frame();
    EXPECT_EQ(controller.playerStringAxis, "P1");
    // The raw axis is kept even inside the dead zone: 0.09 is still read as 0.09 here while the
    // force below is zero.
    EXPECT_FLOAT_EQ(controller.hAxis, c.h);
    EXPECT_FLOAT_EQ(controller.vAxis, c.v);
    EXPECT_NEAR(controller.upForce.x, c.up.x, 1e-5f);
    EXPECT_NEAR(controller.upForce.y, c.up.y, 1e-5f);
    EXPECT_NEAR(controller.sideForce.x, c.side.x, 1e-5f);
    EXPECT_NEAR(controller.sideForce.y, c.side.y, 1e-5f);
}

// Up is the vertical axis times the lift: 0.5 * 30 = 15, and -0.15 * 30 = -4.5. The product still
// holds at exactly -0.2, giving -6. At full down the force is a flat -0.2, the same for a lift of
// 30 and of 500. With a lift of 30, a full side stick gives 15 and half a stick 7.5.
INSTANTIATE_TEST_SUITE_P(Sticks, PlayerControllerForceTest,
                         ::testing::Values(ForceCase{"InsideTheDeadZone", 0.09f, -0.09f, 30, {0, 0}, {0, 0}},
                                           ForceCase{"FullDiagonalUpRight", 1, 1, 30, {0, 30}, {15, 0}},
                                           ForceCase{"HalfUpLeft", -0.5f, 0.5f, 30, {0, 15}, {-7.5f, 0}},
                                           ForceCase{"FullDown", 0, -1, 30, {0, -0.2f}, {0, 0}},
                                           ForceCase{
                                               "FullDownWhateverTheLift", 0, -1, 500, {0, -0.2f}, {0, 0}},
                                           ForceCase{"SlightlyDown", 0, -0.15f, 30, {0, -4.5f}, {0, 0}},
                                           ForceCase{"DownToTheLimit", 0, -0.2f, 30, {0, -6}, {0, 0}}),
                         [](const auto& test) { return std::string(test.param.name); });

class PlayerControllerTest : public ControlFixture {};

// A thumb on a stick steers in whole hundredths, toward rest, so a replay keeps a step in a byte or two and a
// stick short of the dead zone stays short of it; a script is read as it is written.
TEST_F(PlayerControllerTest, SticksSteerInWholeHundredthsTowardRest) {
    LoadObjects({ControlTests::Fighter("Hero", "Player", 0, false)});
    auto& controller = Find<Game::PlayerController>("Hero/Torso");
    const int stick = 0;
    const struct {
        float given;
        float read;
        float side;
    } cases[] = {{0.537f, 0.53f, 0.53f * 15.0f},
                 {0.0999f, 0.09f, 0.0f},
                 {-0.999f, -0.99f, -0.99f * 15.0f},
                 {1.0f, 1.0f, 15.0f},
                 {-0.004f, 0.0f, 0.0f}};
    for (const auto& c : cases) {
        Engine::InputAxes::Publish("P1Horizontal", c.given, &stick);
        Frame();
        EXPECT_EQ(controller.hAxis, c.read) << c.given;
        EXPECT_FALSE(c.read == 0.0f && std::signbit(controller.hAxis)) << c.given << " gave -0";
        EXPECT_NEAR(controller.sideForce.x, c.side, 1e-5f) << c.given;
    }
    Engine::InputAxes::Withdraw(&stick);
    Engine::InputAxes::SetScripted("P1Horizontal", 0.537f);
    Frame();
    EXPECT_EQ(controller.hAxis, 0.537f) << "a script is read as it is written";
}

TEST_F(PlayerControllerTest, TheForceMovesTheBodyUntilTheFighterDies) {
    LoadObjects({ControlTests::Fighter("Hero", "Player", 0, false)});
    Engine::InputAxes::SetScripted("P1Horizontal", 1);
    Frame();
    auto& body = Find<Engine::RigidBody>("Hero/Torso");
    EXPECT_GT(body.Velocity().x, 0.0f);

    auto& controller = Find<Game::PlayerController>("Hero/Torso");
    // The stick stays scripted to full right, so death alone can explain a body that does not
    // move. Velocity and side force are cleared because the living frame before has already
    // changed them.
    Find<Game::StickMan>("Hero").SetDead(true);
    body.SetVelocity({});
    controller.sideForce = {};
    Frame();
    // The exact comparison works because nothing else in this scene, gravity included, moves the
    // torso during the frame.
    EXPECT_EQ(body.Velocity(), Engine::Vector2{}) << "a dead fighter's controller applies nothing";
    EXPECT_EQ(controller.sideForce, Engine::Vector2{});
}

enum class Device { Fingers, Keys };

class TwoPlayersTest : public ControlFixture, public ::testing::WithParamInterface<Device> {};

// Two people on one device: each joystick, or each set of keys, steers its own fighter only.
TEST_P(TwoPlayersTest, EachPlayerSteersOnlyTheirOwnFighter) {
    LoadObjects({ControlTests::CanvasWith(
                     {ControlTests::Joystick("Joy1", false), ControlTests::Joystick("Joy2", true)}),
                 ControlTests::Fighter("One", "Player", -3, false),
                 ControlTests::Fighter("Two", "Player", 3, true)});
    Game::GameData::Instance()->TwoPlayersMode = true;
    Frame();
    // Placed 40 units in from the sides and 72 up: centres at pixels (140, 548) and (1140, 548).
    if (GetParam() == Device::Fingers) {
        Frame({Finger(SDL_FINGERDOWN, 1, 140, 548), Finger(SDL_FINGERDOWN, 2, 1140, 548)});
        Frame({Finger(SDL_FINGERMOTION, 1, 200, 548), Finger(SDL_FINGERMOTION, 2, 1140, 488)});
    } else {
        Frame({Key(SDL_KEYDOWN, SDL_SCANCODE_D), Key(SDL_KEYDOWN, SDL_SCANCODE_UP)});
        // Keys lean in over a fraction of a second.
        for (int frame = 0; frame < 30; ++frame) {
            Frame();
        }
    }
    const auto& one = Find<Game::PlayerController>("One/Torso");
    const auto& two = Find<Game::PlayerController>("Two/Torso");
    EXPECT_EQ(two.playerStringAxis, "P2");
    EXPECT_FLOAT_EQ(one.hAxis, 1.0f);
    EXPECT_FLOAT_EQ(one.vAxis, 0.0f);
    EXPECT_FLOAT_EQ(two.hAxis, 0.0f);
    EXPECT_FLOAT_EQ(two.vAxis, 1.0f);
}

// Keys give 0 or full, yet a fighter stands only near two thirds of full lift: up lifts while held and, let
// go, holds the fighter at the height it had; down drops it, and it stays down until up comes again.
TEST_F(PlayerControllerTest, KeysLiftHoverAndDrop) {
    nlohmann::json fighter = ControlTests::Fighter("Hero", "Player", 0, false);
    // Only the steered part falls: the test fighter's parts hang together by nothing.
    fighter["children"][0]["components"][0]["gravityScale"] = 1;
    LoadObjects({fighter});
    Engine::Runtime::Current().Physics().SetGravity({0.0f, -9.81f});
    const auto& body = Find<Engine::RigidBody>("Hero/Torso");
    const auto& controller = Find<Game::PlayerController>("Hero/Torso");
    const auto runFor = [this](float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / 0.02f); ++frame) {
            Frame();
        }
    };

    runFor(0.5f);
    EXPECT_LT(body.Position().y, -0.5f) << "no key: the fighter is not held up";
    const float start = body.Position().y;
    Frame({Key(SDL_KEYDOWN, SDL_SCANCODE_W)});
    EXPECT_LT(controller.vAxis, 0.2f) << "a key leans in, it does not jump to full";
    runFor(0.8f);
    EXPECT_FLOAT_EQ(controller.vAxis, 1.0f);
    EXPECT_GT(body.Position().y, start);

    Frame({Key(SDL_KEYUP, SDL_SCANCODE_W)});
    const float released = body.Position().y;
    runFor(3.0f);
    EXPECT_NEAR(body.Position().y, released, 0.75f) << "let go, up hovers near where it was";
    EXPECT_NEAR(body.Velocity().y, 0.0f, 0.1f);
    // A part of mass 1 against a lift of 30: 9.81 / 30 of full lift holds it.
    EXPECT_NEAR(controller.vAxis, 0.327f, 0.05f);

    Frame({Key(SDL_KEYDOWN, SDL_SCANCODE_S)});
    runFor(0.3f);
    Frame({Key(SDL_KEYUP, SDL_SCANCODE_S)});
    const float dropped = body.Position().y;
    runFor(1.0f);
    EXPECT_LT(body.Position().y, dropped - 1.0f) << "after down the fighter falls and is not caught again";
    EXPECT_FLOAT_EQ(controller.vAxis, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Devices, TwoPlayersTest, ::testing::Values(Device::Fingers, Device::Keys),
                         [](const auto& each) { return each.param == Device::Fingers ? "Fingers" : "Keys"; });

} // namespace
