/*
 * Plays hand-built SDL finger, key and focus events to on-screen joysticks in a running runtime
 * and checks the axes they publish. The fixture loads one canvas with a left, a right and a hidden
 * joystick and a touch zone; Frame then feeds events to the global input and runs one frame, whose
 * start hook passes that input to the canvas. Results are read back from the global axes, the
 * joystick component and the stick's RectTransform. Input and axes outlive a test, so both are
 * reset before and after it.
 */
#include "engine/input/OnScreenJoystick.h"

#include "engine/input/Input.h"
#include "engine/input/InputAxes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "tests/engine/input/SdlEvents.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/TestNames.h"

#include <gtest/gtest.h>

namespace {

using SdlEvents::Finger;

// No anchors or position are given, so a child rests at the RectTransform defaults and the stick's
// anchoredPosition reads directly as its distance from rest.
nlohmann::json Centered(const std::string& name, float size) {
    return {
        {"name", name},
        {"components", {{{"type", "RectTransform"}, {"sizeDelta", {size, size}}}, {{"type", "UIImage"}}}}};
}

// A 200-unit joystick in a bottom corner, 40 units in and `up` units up, with a 60-unit movement range: on
// the 1280 x 720 reference screen its centre is at (140, up + 100) from the bottom-left, or mirrored; at the
// default height that is pixel (140, 580).
nlohmann::json Joystick(const std::string& name, bool right, const std::string& prefix, float up = 40) {
    // Anchor and pivot share one corner, so the 40-unit inset runs from screen edge to joystick
    // edge: the right joystick's centre is at x = 1280 - 40 - 100 = 1140.
    const float corner = right ? 1.0f : 0.0f;
    // The image paths must match the names of the children below, and the joystick must sit
    // directly under the object named Canvas.
    const std::string path = "@Canvas/" + name;
    return {{"name", name},
            {"components",
             {{{"type", "RectTransform"},
               {"anchorMin", {corner, 0}},
               {"anchorMax", {corner, 0}},
               {"pivot", {corner, 0}},
               {"anchoredPosition", {right ? -40 : 40, up}}},
              {{"type", "OnScreenJoystick"},
               {"baseImage", path + "/Base"},
               {"stickImage", path + "/Stick"},
               {"size", 200},
               {"movementRange", 60},
               {"horizontalAxis", prefix + "Horizontal"},
               {"verticalAxis", prefix + "Vertical"}}}},
            {"children", {Centered("Base", 10), Centered("Stick", 80)}}};
}

// The top-left quarter of the screen: pixels x 0 to 640, y 0 to 360.
nlohmann::json Zone() {
    // Anchors are fractions counted up from the bottom, so y 0.5 to 1 is the upper half; a zero
    // sizeDelta leaves the rectangle exactly on its anchors.
    return {{"name", "Zone"},
            {"components",
             {{{"type", "RectTransform"},
               {"anchorMin", {0, 0.5}},
               {"anchorMax", {0.5, 1}},
               {"sizeDelta", {0, 0}}}}}};
}

// Centred at pixel (140, 220), shown only while held, catching presses anywhere in the zone.
nlohmann::json HiddenJoystick() {
    nlohmann::json joystick = Joystick("Hidden", false, "Test", 400);
    // Index 1 is the OnScreenJoystick entry in the list Joystick builds; a component put ahead of
    // it there would receive these two fields instead.
    joystick["components"][1]["hideOnRelease"] = true;
    joystick["components"][1]["touchZone"] = "@Canvas/Zone";
    return joystick;
}

class OnScreenJoystickTest : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Engine::InputAxes::Reset();
        input.Reset();
        // Matches the 1280 x 720 that SdlEvents::Finger divides by, so the pixels written in a
        // test are the pixels the joysticks see, and one canvas unit is one pixel.
        input.SetViewport({1280, 720}, {1280, 720});
        // The hook captures this fixture, so TearDown has to clear it while the runtime may still
        // call it.
        runtime->onFrameStart = [this] { Engine::Canvas::DispatchInput(GetScene(), input); };
        Load({{"objects",
               {{{"name", "Canvas"},
                 {"components", {{{"type", "Canvas"}}, {{"type", "RectTransform"}}}},
                 {"children",
                  {Joystick("Left", false, "P1"), Joystick("Right", true, "P2"), Zone(),
                   HiddenJoystick()}}}}}});
        // Gives the loaded objects one frame without input before a test sends its first touch.
        Frame({});
    }
    void TearDown() override {
        runtime->onFrameStart = nullptr;
        input.Reset();
        Engine::InputAxes::Reset();
        RuntimeFixture::TearDown();
    }

    // Events must be in the input before the frame runs, because the hook dispatches them during
    // it; a check made after Frame returns sees their effect.
    void Frame(const std::vector<SDL_Event>& events) {
        SdlEvents::Deliver(input, events);
        RunFrames(1);
    }

    // The lookup is dereferenced unchecked, so the named object must exist and be active.
    Engine::OnScreenJoystick& Stick(const std::string& name) {
        return *GetScene().FindObject(name)->GetComponent<Engine::OnScreenJoystick>();
    }
    // How far the knob stands from rest in canvas units, with y counted upwards, unlike the pixels
    // of a finger event.
    Engine::Vector2 StickOffset(const std::string& name) {
        return GetScene()
            .FindObject(name)
            ->FindChild("Stick")
            ->GetComponent<Engine::RectTransform>()
            ->anchoredPosition;
    }

    static float Axis(const std::string& name) { return Engine::InputAxes::Get(name); }

    // The axes read their key fallback from the one global input.
    Engine::Input& input = Engine::Input::Global();
};

TEST_F(OnScreenJoystickTest, TwoFingersDriveTwoJoysticksIndependently) {
    // Each finger lands exactly on a resting centre, so both joysticks are held with no
    // deflection.
    Frame({Finger(SDL_FINGERDOWN, 1, 140, 580), Finger(SDL_FINGERDOWN, 2, 1140, 580)});
    EXPECT_TRUE(Stick("Left").Held());
    EXPECT_TRUE(Stick("Right").Held());
    EXPECT_FLOAT_EQ(Axis("P1Horizontal"), 0.0f) << "held at rest publishes zero";

    // Finger 1 half a range left and far up (clamped on that axis alone), finger 2 down a quarter.
    Frame({Finger(SDL_FINGERMOTION, 1, 110, 380), Finger(SDL_FINGERMOTION, 2, 1140, 595)});
    // Deflection is distance from the centre over the 60-unit range, with pixel y turned over:
    // (110 - 140) / 60 = -0.5 across, (580 - 380) / 60 = 3.3 cut to 1 upwards, and (580 - 595) /
    // 60 = -0.25 for finger 2.
    EXPECT_FLOAT_EQ(Axis("P1Horizontal"), -0.5f);
    EXPECT_FLOAT_EQ(Axis("P1Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(Axis("P2Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(Axis("P2Vertical"), -0.25f);
    EXPECT_EQ(StickOffset("Left"), (Engine::Vector2{-30, 60})) << "the stick stops at the movement range";

    // Full diagonal is reachable: each axis is clamped on its own.
    Frame({Finger(SDL_FINGERMOTION, 2, 1300, 400)});
    // Finger 2 is 160 right and 180 up, both past 60, so the pair reads (1, 1) and is not
    // shortened to a unit circle.
    EXPECT_FLOAT_EQ(Axis("P2Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(Axis("P2Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(Axis("P1Horizontal"), -0.5f) << "the other joystick keeps its own finger";

    Frame({Finger(SDL_FINGERUP, 2, 1300, 400)});
    // A value of zero would not tell a released joystick from one held at rest, so the test asks
    // whether the axis is published at all.
    EXPECT_FALSE(Engine::InputAxes::IsPublished("P2Horizontal"));
    EXPECT_TRUE(Engine::InputAxes::IsPublished("P1Horizontal"));
}

TEST_F(OnScreenJoystickTest, ASecondFingerOnAHeldJoystickAndAPressBesideItAreNotTaken) {
    // Finger 2 falls on the left base, which finger 1 already holds; finger 3 falls outside both
    // bases and the zone.
    Frame({Finger(SDL_FINGERDOWN, 1, 140, 580), Finger(SDL_FINGERDOWN, 2, 150, 590),
           Finger(SDL_FINGERDOWN, 3, 900, 100)});
    // Had finger 2 been taken, its 60 pixels to the right would read as 1. Finger 3 slides onto
    // the centre, which must not count as a press.
    Frame({Finger(SDL_FINGERMOTION, 2, 200, 580), Finger(SDL_FINGERMOTION, 3, 140, 580)});
    EXPECT_FLOAT_EQ(Axis("P1Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(Axis("P1Vertical"), 0.0f);
}

enum class Loss { Lifted, FocusLost, JoystickOff, CanvasOff };

// The base fixture is a plain one, so the parameter comes in through WithParamInterface.
class JoystickReleaseTest : public OnScreenJoystickTest, public ::testing::WithParamInterface<Loss> {
protected:
    // Each way of losing the finger ends with exactly one frame, in which the joystick has to
    // notice the loss.
    void Lose(Loss loss) {
        switch (loss) {
        case Loss::Lifted:
            // The lift comes 60 right and 60 up of the centre, so a release that still applied its
            // position would leave (1, 1) behind.
            Frame({Finger(SDL_FINGERUP, 1, 200, 520)});
            break;
        case Loss::FocusLost:
            Frame({SdlEvents::FocusLost()});
            break;
        case Loss::JoystickOff:
            // No finger-up event is sent here or for the canvas, so the release has to come from
            // the switching off itself.
            GetScene().FindObject("Left")->SetActive(false);
            Frame({});
            break;
        case Loss::CanvasOff:
            GetScene().FindObject("Canvas")->GetComponent<Engine::Canvas>()->SetEnabled(false);
            Frame({});
            break;
        }
    }
};

// However the finger goes, the axes come back to the keys (D held here) and the stick to rest.
TEST_P(JoystickReleaseTest, ALostFingerHandsTheAxesBackToTheKeys) {
    // No key-up follows, so D stays held beneath the joystick for the rest of the test unless
    // focus is lost.
    Frame({SdlEvents::Key(SDL_KEYDOWN, SDL_SCANCODE_D)});
    EXPECT_FLOAT_EQ(Axis("P1Horizontal"), 1.0f);
    Frame({Finger(SDL_FINGERDOWN, 1, 140, 580)});
    Frame({Finger(SDL_FINGERMOTION, 1, 110, 550)});
    EXPECT_FLOAT_EQ(Axis("P1Horizontal"), -0.5f) << "a held joystick answers before the keys";
    EXPECT_FLOAT_EQ(Axis("P1Vertical"), 0.5f);

    // Found first: a switched-off joystick is no longer found by name.
    const Engine::OnScreenJoystick& left = Stick("Left");
    const auto* stick =
        GetScene().FindObject("Left")->FindChild("Stick")->GetComponent<Engine::RectTransform>();
    Lose(GetParam());
    EXPECT_FALSE(left.Held());
    EXPECT_EQ(left.Value(), Engine::Vector2{});
    // D feeds the horizontal axis alone, so the vertical one falls back to zero in each case.
    EXPECT_FLOAT_EQ(Axis("P1Vertical"), 0.0f);
    EXPECT_FLOAT_EQ(Axis("P1Horizontal"), GetParam() == Loss::FocusLost ? 0.0f : 1.0f)
        << "a lost focus lets go of the keys as well";
    EXPECT_EQ(stick->anchoredPosition, Engine::Vector2{});
}

INSTANTIATE_TEST_SUITE_P(Losses, JoystickReleaseTest,
                         ::testing::Values(Loss::Lifted, Loss::FocusLost, Loss::JoystickOff, Loss::CanvasOff),
                         [](const auto& each) {
                             // GoogleTest builds the test name from this text, so each must be
                             // unique and free of spaces. A new Loss value needs a case here and
                             // in Lose, and an entry in Values.
                             switch (each.param) {
                             case Loss::Lifted:
                                 return "Lifted";
                             case Loss::FocusLost:
                                 return "FocusLost";
                             case Loss::JoystickOff:
                                 return "JoystickOff";
                             case Loss::CanvasOff:
                                 return "CanvasOff";
                             }
                             return "Unknown";
                         });

TEST_F(OnScreenJoystickTest, AHiddenJoystickShowsWhileHeldAndTakesPressesAnywhereInItsZone) {
    Engine::SceneObject* hidden = GetScene().FindObject("Hidden");
    // Hiding works on the images' enabled state; the object stays active and can still be found by
    // name.
    auto* base = hidden->FindChild("Base")->GetComponent<Engine::UIImage>();
    auto* stick = hidden->FindChild("Stick")->GetComponent<Engine::UIImage>();
    EXPECT_FALSE(base->Enabled());
    EXPECT_FALSE(stick->Enabled());
    EXPECT_EQ(hidden->GetComponent<Engine::RectTransform>()->sizeDelta, (Engine::Vector2{200, 200}))
        << "size gives the joystick and its base their extent";
    // 360 right and 120 up of the centre at (140, 220): outside the base, which ends at x = 240,
    // so only the zone can catch it.
    Frame({Finger(SDL_FINGERDOWN, 4, 500, 100)});
    EXPECT_TRUE(base->Enabled());
    EXPECT_TRUE(stick->Enabled());
    EXPECT_FLOAT_EQ(Axis("TestHorizontal"), 1.0f) << "far beyond the base, still within the zone";
    EXPECT_FLOAT_EQ(Axis("TestVertical"), 1.0f);
    Frame({Finger(SDL_FINGERUP, 4, 500, 100)});
    EXPECT_FALSE(base->Enabled());
    EXPECT_FALSE(stick->Enabled());
}

// Each joystick takes presses anywhere in its half of the lower screen (pixel y 360 to 720), measured from
// its resting centre at pixel (140, 580) or (1140, 580); a third finger elsewhere takes neither, and lifting
// one thumb leaves the other's stick as it is.
TEST_F(OnScreenJoystickTest, ThumbsAnywhereInTheirZonesTakeTheirOwnSticks) {
    for (const auto& [name, left] : {std::pair{"Left", true}, std::pair{"Right", false}}) {
        // Zone corners are fractions with y counted up, so 0 to 0.5 is the lower half.
        Stick(name).zoneMin = {left ? 0.0f : 0.5f, 0.0f};
        Stick(name).zoneMax = {left ? 0.5f : 1.0f, 0.5f};
    }
    Frame({});
    Frame({Finger(SDL_FINGERDOWN, 1, 400, 600), Finger(SDL_FINGERDOWN, 2, 900, 650),
           Finger(SDL_FINGERDOWN, 3, 900, 100)});
    EXPECT_TRUE(Stick("Left").Held());
    EXPECT_TRUE(Stick("Right").Held());
    EXPECT_FLOAT_EQ(Axis("P1Horizontal"), 1.0f) << "260 px right of the centre, beyond the 200-unit base";
    // Finger 1 is 20 pixels below the centre, -20 / 60 = -1/3. Finger 2 is 240 left and 70 below
    // its own centre, so both of its axes are cut to -1.
    EXPECT_NEAR(Axis("P1Vertical"), -1.0f / 3.0f, 1e-5f);
    EXPECT_FLOAT_EQ(Axis("P2Horizontal"), -1.0f);
    EXPECT_FLOAT_EQ(Axis("P2Vertical"), -1.0f);

    // Finger 3 would read 10 / 60 on the left stick if it were taken over; finger 2 returns to its
    // centre and reads zero.
    Frame({Finger(SDL_FINGERMOTION, 3, 150, 580), Finger(SDL_FINGERMOTION, 2, 1140, 580)});
    EXPECT_FLOAT_EQ(Axis("P1Horizontal"), 1.0f) << "a third finger sliding over the stick moves nothing";
    EXPECT_FLOAT_EQ(Axis("P2Horizontal"), 0.0f);
    Frame({Finger(SDL_FINGERUP, 1, 400, 600), Finger(SDL_FINGERUP, 3, 150, 580)});
    EXPECT_FALSE(Stick("Left").Held());
    EXPECT_TRUE(Stick("Right").Held());
    Frame({Finger(SDL_FINGERMOTION, 2, 1110, 580)});
    EXPECT_FLOAT_EQ(Axis("P2Horizontal"), -0.5f);
}

// A floating base comes to the thumb, so the first touch reads zero; it stays on screen for a press at the
// very edge and goes back to rest when the finger lifts.
TEST_F(OnScreenJoystickTest, AFloatingBaseComesToTheThumbAndGoesBack) {
    Engine::OnScreenJoystick& left = Stick("Left");
    left.zoneMin = {0.0f, 0.0f};
    left.zoneMax = {0.5f, 0.5f};
    left.floating = true;
    auto* base = GetScene().FindObject("Left")->FindChild("Base")->GetComponent<Engine::RectTransform>();
    Frame({});
    // Taken after a frame and before any press, as the position the base must come back to
    // exactly.
    const Engine::Vector2 rest = base->anchoredPosition;
    Frame({Finger(SDL_FINGERDOWN, 1, 400, 500)});
    EXPECT_NEAR(base->Rect().Center().x, 400.0f, 1e-3f);
    // Pixel y 500 is 720 - 500 = 220 units from the bottom.
    EXPECT_NEAR(base->Rect().Center().y, 220.0f, 1e-3f) << "canvas units count up from the bottom";
    EXPECT_FLOAT_EQ(Axis("P1Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(Axis("P1Vertical"), 0.0f);
    Frame({Finger(SDL_FINGERMOTION, 1, 430, 530)});
    // Measured from the moved centre (400, 500): 30 right and 30 down. From the resting centre
    // both axes would be cut to full deflection or differ in size.
    EXPECT_FLOAT_EQ(Axis("P1Horizontal"), 0.5f);
    EXPECT_NEAR(Axis("P1Vertical"), -0.5f, 1e-5f);
    // The stick is a child of the joystick, not of the base, so its offset holds the base's shift
    // from (140, 140) to (400, 220), which is (260, 80), plus the thumb's (30, -30).
    EXPECT_NEAR(StickOffset("Left").x, 260.0f + 30.0f, 1e-3f) << "the knob rides on the moved base";
    EXPECT_NEAR(StickOffset("Left").y, 80.0f - 30.0f, 1e-3f);
    Frame({Finger(SDL_FINGERUP, 1, 430, 530)});
    EXPECT_EQ(base->anchoredPosition, rest);
    EXPECT_EQ(StickOffset("Left"), Engine::Vector2{});

    Frame({Finger(SDL_FINGERDOWN, 1, 5, 715)});
    // The press is at (5, 5) in canvas units, but half of the 200-unit base needs 100 on each
    // side.
    EXPECT_NEAR(base->Rect().Center().x, 100.0f, 1e-3f) << "the whole base stays on screen";
    EXPECT_NEAR(base->Rect().Center().y, 100.0f, 1e-3f);
    Frame({Finger(SDL_FINGERUP, 1, 5, 715)});
}

} // namespace
