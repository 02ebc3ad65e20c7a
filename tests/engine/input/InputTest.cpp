#include "engine/input/Input.h"

#include "engine/input/Haptics.h"
#include "engine/input/InputAxes.h"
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

// Pads through SDL's virtual joysticks, as plugging real ones in and out would deliver them.
class PadTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            GTEST_SKIP() << "no pad system here: " << SDL_GetError();
        }
        Engine::InputAxes::Reset();
        input.Reset();
    }
    void TearDown() override {
        input.Reset();
        for (SDL_Joystick* stick : sticks) {
            SDL_JoystickClose(stick);
        }
        while (SDL_NumJoysticks() > 0) {
            SDL_JoystickDetachVirtual(0);
        }
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    SDL_Joystick* Plug(int* rumbles = nullptr) {
        SDL_VirtualJoystickDesc pad{};
        if (rumbles) {
            pad.userdata = rumbles;
            pad.Rumble = [](void* count, Uint16 low, Uint16 high) {
                *static_cast<int*>(count) += low > 0 && high > 0 ? 1 : 0;
                return 0;
            };
        }
        pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        pad.naxes = SDL_CONTROLLER_AXIS_MAX;
        pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        const int index = SDL_JoystickAttachVirtualEx(&pad);
        sticks.push_back(SDL_JoystickOpen(index));
        return sticks.back();
    }
    // One frame: what SDL has for the game, handed over as the window loop does.
    void Frame() {
        input.BeginFrame();
        SDL_PumpEvents();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            input.HandleEvent(event);
        }
    }
    static float Axis(const char* name) { return Engine::InputAxes::Get(name); }

    // The axes read the one global input.
    Engine::Input& input = Engine::Input::Global();
    std::vector<SDL_Joystick*> sticks;
};

// The first pad steers player 1 and the second player 2; past a dead zone of 0.2 of the stick's travel the
// value starts again from zero; the d-pad steers while the stick rests; B and Back are the back key; a pad
// pulled out hands player 1 to the one left.
TEST_F(PadTest, PlugStickDpadButtonsAndUnplug) {
    SDL_Joystick* first = Plug();
    SDL_Joystick* second = Plug();
    Frame();
    ASSERT_EQ(input.PadCount(), 2u);

    SDL_JoystickSetVirtualAxis(first, SDL_CONTROLLER_AXIS_LEFTX, 3000);
    SDL_JoystickSetVirtualButton(second, SDL_CONTROLLER_BUTTON_DPAD_UP, 1);
    Frame();
    EXPECT_FLOAT_EQ(Axis("P1Horizontal"), 0.0f) << "0.09 of the travel is inside the dead zone";
    EXPECT_FLOAT_EQ(Axis("P2Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(Axis("P2Horizontal"), 0.0f);
    EXPECT_FALSE(input.BackPressed());

    SDL_JoystickSetVirtualAxis(first, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(first, SDL_CONTROLLER_AXIS_LEFTY, -16384);
    Frame();
    EXPECT_GT(Axis("P1Horizontal"), 0.8f);
    EXPECT_GT(Axis("P1Vertical"), 0.3f) << "up on a stick is negative in SDL and positive here";

    // B and Back go back; Start is a press of its own, for the focused button or a pause.
    struct PadPress {
        SDL_GameControllerButton button;
        bool back;
        bool start;
    };
    for (const PadPress press :
         {PadPress{SDL_CONTROLLER_BUTTON_B, true, false}, PadPress{SDL_CONTROLLER_BUTTON_BACK, true, false},
          PadPress{SDL_CONTROLLER_BUTTON_START, false, true}}) {
        SDL_JoystickSetVirtualButton(first, press.button, 1);
        Frame();
        EXPECT_EQ(input.BackPressed(), press.back) << SDL_GameControllerGetStringForButton(press.button);
        EXPECT_EQ(input.StartPressed(), press.start) << SDL_GameControllerGetStringForButton(press.button);
        EXPECT_TRUE(input.PadPressed(press.button));
        SDL_JoystickSetVirtualButton(first, press.button, 0);
        Frame();
        EXPECT_FALSE(input.BackPressed());
        EXPECT_FALSE(input.PadPressed(press.button)) << "pressed in one frame only";
    }

    SDL_JoystickClose(first);
    sticks.erase(sticks.begin());
    SDL_JoystickDetachVirtual(0);
    Frame();
    ASSERT_EQ(input.PadCount(), 1u);
    EXPECT_FLOAT_EQ(Axis("P1Vertical"), 1.0f) << "the pad left steers player 1 now";
}

// A buzz rumbles every connected pad, for 20 ms at the least strength and 60 ms at the most.
TEST_F(PadTest, ABuzzRumblesEveryPadForAsLongAsItsStrength) {
    int first = 0;
    int second = 0;
    Plug(&first);
    Plug(&second);
    Frame();
    const int before = Engine::Haptics::PulseCount();
    Engine::Haptics::Pulse(1.0f);
    EXPECT_EQ(Engine::Haptics::LastPulseMs(), 60);
    Engine::Haptics::Pulse(0.0f);
    EXPECT_EQ(Engine::Haptics::LastPulseMs(), 20);
    EXPECT_EQ(Engine::Haptics::PulseCount(), before + 2);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 2);
}

} // namespace
