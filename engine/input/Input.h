#pragma once

#include "engine/core/Math.h"
#include "engine/input/PointerEvent.h"
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// How far in from each edge of the screen, in pixels, a notch, rounded corners or a gesture bar reach.
struct ScreenInsets {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

// A finger or the mouse button held down now, in screen pixels.
struct Pointer {
    int64_t id = 0;
    Vector2 position;
    Vector2 pressPosition;
};

// Typed text or a key press (repeats included), in the order they came, for text fields.
struct TypedInput {
    std::string text;
    SDL_Keycode key = SDLK_UNKNOWN;
};

// The state of the player's devices: fingers, mouse, keyboard and game pads. One process has one
// keyboard and one screen, so there is one of it. The outer loop calls BeginFrame, then HandleEvent
// for every SDL event of the frame; everything that reads it then sees the same frame.
// Whatever the player can no longer be holding is always let go: a lifted finger, and every finger
// and key when the window loses focus or the app goes to the background.
class Input {
public:
    static constexpr int64_t MousePointer = -1;
    // Fingers held at once beyond this are not tracked.
    static constexpr size_t MaxFingers = 10;

    static Input& Global();

    Input() = default;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Forgets what the last frame pressed, released and typed.
    void BeginFrame();
    void HandleEvent(const SDL_Event& event);
    // A touch as a screen would send it, at a fraction of the screen from the top left; for replays.
    void Touch(int64_t finger, PointerPhase phase, Vector2 fraction);
    // A key by its name ("escape", "space", "a"; "back" is a phone's back key), pressed and held down or let
    // go; for replays. False for a name no keyboard has.
    bool Key(const std::string& name, bool down);
    static bool IsKeyName(const std::string& name);
    // Back to nothing held and no pads, as at start; call before SDL shuts down.
    void Reset();

    // The window's size in the units of mouse events and the drawn size in pixels, which differ on
    // high-density screens; pointers are reported in drawn pixels.
    void SetViewport(Vector2 windowSize, Vector2 pixelSize);
    Vector2 ScreenSize() const { return pixelSize_; }
    // The part of the screen that is safe to put controls on; the browser's page tells it.
    void SetSafeInsets(const ScreenInsets& insets) { safeInsets_ = insets; }
    const ScreenInsets& SafeInsets() const { return safeInsets_; }

    bool KeyHeld(SDL_Scancode key) const { return Known(key) && held_[key]; }
    bool KeyPressed(SDL_Scancode key) const { return Known(key) && pressed_[key]; }
    bool KeyReleased(SDL_Scancode key) const { return Known(key) && released_[key]; }
    // The same by the key's name ("space", "r", "-"), for layers that do not see SDL.
    bool KeyPressed(const std::string& name) const { return KeyPressed(ScancodeOf(name)); }
    // Escape on a keyboard, the back key on a phone.
    bool BackPressed() const { return backPressed_; }
    // Something on top (a full-screen ad) answers this frame's back key; nothing under it sees the press.
    void TakeBack() { backPressed_ = false; }
    // A finger has touched the screen since the start (or the last Reset): the player has a touch screen.
    bool TouchSeen() const { return touchSeen_; }
    // The player has a touch screen: the device has one (DetectTouchScreen), or a touch has been seen.
    bool TouchScreen() const { return touchScreen_ || touchSeen_; }
    // Asks the device whether its main pointer is a touch screen (in the browser, a coarse pointer); once a
    // window is open.
    void DetectTouchScreen();
    void SetTouchScreen(bool touchScreen) { touchScreen_ = touchScreen; }

    const std::vector<Pointer>& Pointers() const { return pointers_; }
    const Pointer* FindPointer(int64_t id) const;
    bool PointerHeld(int64_t id) const { return FindPointer(id) != nullptr; }
    const std::vector<PointerEvent>& PointerEvents() const { return pointerEvents_; }
    const std::vector<WheelEvent>& WheelEvents() const { return wheelEvents_; }
    const std::vector<TypedInput>& Typed() const { return typed_; }
    Vector2 MousePosition() const { return mousePosition_; }

    // Pads in the order they were connected; a pad that is gone moves the later ones up.
    size_t PadCount() const { return pads_.size(); }
    // The left stick from -1 to 1 with y up, past a small dead zone, or the d-pad while the stick rests; zero
    // for a pad not connected. B and Back count as the back key.
    Vector2 PadStick(size_t pad) const;
    bool PadButtonHeld(size_t pad, SDL_GameControllerButton button) const;
    // The button went down on any pad in this frame.
    bool PadPressed(SDL_GameControllerButton button) const {
        return button >= 0 && button < SDL_CONTROLLER_BUTTON_MAX && padPressed_[static_cast<size_t>(button)];
    }
    // Start on any pad: the menus' focused button, or a pause in a fight.
    bool StartPressed() const { return PadPressed(SDL_CONTROLLER_BUTTON_START); }
    // Every connected pad that can rumbles at this strength (0 to 1) for this long.
    void RumblePads(float strength, int ms);

    // Text entry for a focused field; asks phones for their on-screen keyboard. Needs a window. In the
    // browser the page focuses a text field of its own, starting from the field's text, so a phone shows its
    // keyboard.
    void StartTextInput(const PixelRect& area, const std::string& current = {});
    // Typing that comes from elsewhere than the window's events (the browser page's own field): `erase`
    // characters taken back, then `text` added, then Return when `enter`. It reaches the next frame.
    void TypeFromPage(int erase, const std::string& text, bool enter);
    void StopTextInput();
    bool TextInputActive() const { return textInput_; }

private:
    struct Pad {
        SDL_JoystickID id;
        SDL_GameController* controller;
    };

    static bool Known(SDL_Scancode key) { return key > SDL_SCANCODE_UNKNOWN && key < SDL_NUM_SCANCODES; }
    static SDL_Scancode ScancodeOf(const std::string& name);
    void HandleKey(const SDL_KeyboardEvent& key, bool down);
    void HandleWindow(const SDL_WindowEvent& window);
    void HandlePadButton(const SDL_ControllerButtonEvent& button);
    void HandleMouseButton(const SDL_MouseButtonEvent& button, bool down);
    void HandleMouseMotion(const SDL_MouseMotionEvent& motion);
    void HandleFinger(const SDL_TouchFingerEvent& finger);
    Vector2 FromWindow(int x, int y) const;
    void Press(int64_t id, Vector2 position);
    void Move(int64_t id, Vector2 position);
    void Release(int64_t id, Vector2 position, bool cancelled);
    void ReleaseEverything();
    void AddPad(int deviceIndex);
    void RemovePad(SDL_JoystickID id);

    Vector2 windowSize_{1280.0f, 720.0f};
    Vector2 pixelSize_{1280.0f, 720.0f};
    ScreenInsets safeInsets_;
    std::bitset<SDL_NUM_SCANCODES> held_;
    std::bitset<SDL_NUM_SCANCODES> pressed_;
    std::bitset<SDL_NUM_SCANCODES> released_;
    bool backPressed_ = false;
    std::bitset<SDL_CONTROLLER_BUTTON_MAX> padPressed_;
    bool touchSeen_ = false;
    bool touchScreen_ = false;
    std::vector<Pointer> pointers_;
    std::vector<PointerEvent> pointerEvents_;
    std::vector<WheelEvent> wheelEvents_;
    std::vector<TypedInput> typed_;
    std::vector<TypedInput> typedFromPage_;
    Vector2 mousePosition_;
    std::vector<Pad> pads_;
    bool textInput_ = false;
};

} // namespace Engine
