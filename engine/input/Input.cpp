/*
 * Turns SDL events, replayed touches and keys, and text from the browser page into one frame's
 * picture of what is held, pressed, released and typed. HandleEvent hands events to the handlers;
 * fingers and the left mouse button end in the same Press, Move and Release, which keep the held
 * pointers and the frame's pointer events in step. BeginFrame has to run before the frame's
 * events, as it clears what they add, while held keys and pointers last until let go. Held pad
 * buttons and sticks are read from SDL at the time of the call.
 */
#include "engine/input/Input.h"

#include "engine/platform/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>

namespace Engine {

namespace {

constexpr float StickDeadZone = 0.2f;

// Touch events that SDL makes up from the mouse, and mouse events it makes up from touches,
// would count every press twice.
bool IsMadeUp(SDL_TouchID touch) {
    return touch == SDL_MOUSE_TOUCHID;
}
bool IsMadeUp(Uint32 mouse) {
    return mouse == SDL_TOUCH_MOUSEID;
}

// SDL's axes run from -32768 to 32767, so the lowest value divides to just under -1 and the clamp
// brings it back.
float AxisValue(SDL_GameController* controller, SDL_GameControllerAxis axis) {
    return std::clamp(static_cast<float>(SDL_GameControllerGetAxis(controller, axis)) / 32767.0f, -1.0f,
                      1.0f);
}

} // namespace

Input& Input::Global() {
    static Input input;
    return input;
}

// Clears only what belongs to one frame; held_, pointers_ and the mouse position carry over. The
// swap leaves typedFromPage_ empty, so each piece of page text is seen for one frame.
void Input::BeginFrame() {
    pressed_.reset();
    released_.reset();
    backPressed_ = false;
    padPressed_.reset();
    pointerEvents_.clear();
    wheelEvents_.clear();
    typed_.clear();
    // Typed on the page between two frames: this frame's.
    typed_.swap(typedFromPage_);
}

// Queues the edit as the same entries real typing makes: backspaces first, then the text, then
// Return, so a field that reads them in order ends with the right text. An erase of 300 queues 256
// backspaces, and zero or less queues none.
void Input::TypeFromPage(int erase, const std::string& text, bool enter) {
    // No more than a field could hold: the page's own field is as short as the game's.
    constexpr int MostErased = 256;
    for (int i = 0; i < std::min(erase, MostErased); ++i) {
        typedFromPage_.push_back({{}, SDLK_BACKSPACE});
    }
    if (!text.empty()) {
        typedFromPage_.push_back({text.substr(0, 256), SDLK_UNKNOWN});
    }
    if (enter) {
        typedFromPage_.push_back({{}, SDLK_RETURN});
    }
}

// The sizes, the safe insets and the answer of DetectTouchScreen stay as they were. StopTextInput
// does its own check that video still runs, so this also works after the window has gone.
void Input::Reset() {
    BeginFrame();
    touchSeen_ = false;
    held_.reset();
    pointers_.clear();
    // Once the pad system has stopped (the window went first), it has closed every pad itself.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) {
        for (const Pad& pad : pads_) {
            SDL_GameControllerClose(pad.controller);
        }
    }
    pads_.clear();
    StopTextInput();
}

void Input::DetectTouchScreen() {
#ifdef __EMSCRIPTEN__
    // Every browser offers touch events; whether the player's pointer is a finger is the page's question.
    touchScreen_ = EM_ASM_INT({
                       return typeof window != 'undefined' && window.matchMedia &&
                                      window.matchMedia('(pointer: coarse)').matches
                                  ? 1
                                  : 0;
                   }) != 0;
#else
    touchScreen_ = SDL_GetNumTouchDevices() > 0;
#endif
}

void Input::SetViewport(Vector2 windowSize, Vector2 pixelSize) {
    windowSize_ = windowSize;
    pixelSize_ = pixelSize;
}

// Event types without a case are ignored, so the outer loop can pass on everything it polls. Key
// and mouse button events share a handler for down and up, told apart by the flag.
void Input::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        HandleKey(event.key, event.type == SDL_KEYDOWN);
        break;
    case SDL_TEXTINPUT:
        typed_.push_back({event.text.text, SDLK_UNKNOWN});
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        HandleMouseButton(event.button, event.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_MOUSEMOTION:
        HandleMouseMotion(event.motion);
        break;
    case SDL_MOUSEWHEEL:
        if (!IsMadeUp(event.wheel.which)) {
            // A flipped wheel reports both directions reversed, so they are turned back here. The
            // event takes the last known mouse position as its place.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            wheelEvents_.push_back(
                {mousePosition_, Vector2{event.wheel.preciseX, event.wheel.preciseY} * flip});
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        HandleFinger(event.tfinger);
        break;
    case SDL_WINDOWEVENT:
        HandleWindow(event.window);
        break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        ReleaseEverything();
        break;
    case SDL_CONTROLLERDEVICEADDED:
        AddPad(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        RemovePad(event.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        HandlePadButton(event.cbutton);
        break;
    default:
        break;
    }
}

// Each down event, repeats included, goes to typed_, so a held backspace keeps erasing in a text
// field. The pressed and released bits change only when held_ does: a second down without an up
// between them is no new press, and an up for a key that ReleaseEverything already let go is no
// second release.
void Input::HandleKey(const SDL_KeyboardEvent& key, bool down) {
    const SDL_Scancode code = key.keysym.scancode;
    if (down) {
        typed_.push_back({{}, key.keysym.sym});
    }
    // The bitsets are indexed without a bounds check, so an unknown code has to stop here.
    if (!Known(code) || key.repeat) {
        return;
    }
    if (down && !held_[code]) {
        pressed_[code] = true;
        backPressed_ = backPressed_ || code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_AC_BACK;
    }
    if (!down && held_[code]) {
        released_[code] = true;
    }
    held_[code] = down;
}

// The press is noted by button alone, so two pads pressing A in one frame count as one press. A
// press from a pad that is not in pads_ is dropped, and the range check keeps the index inside the
// bitset.
void Input::HandlePadButton(const SDL_ControllerButtonEvent& button) {
    const bool known =
        std::any_of(pads_.begin(), pads_.end(), [&](const Pad& pad) { return pad.id == button.which; });
    if (!known || button.button >= SDL_CONTROLLER_BUTTON_MAX) {
        return;
    }
    padPressed_[button.button] = true;
    // B and Back go back as Escape does; Start is a press of its own (the focused button, or a pause).
    if (button.button == SDL_CONTROLLER_BUTTON_B || button.button == SDL_CONTROLLER_BUTTON_BACK) {
        backPressed_ = true;
    }
}

void Input::HandleWindow(const SDL_WindowEvent& window) {
    switch (window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
        ReleaseEverything();
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        // Until the outer loop reports the drawn size, it keeps its ratio to the window.
        const Vector2 resized{static_cast<float>(window.data1), static_cast<float>(window.data2)};
        // The horizontal ratio serves both sides. A 1280 by 720 window drawn at 2560 by 1440 has a
        // density of 2, so a resize to 1000 by 500 gives 2000 by 1000 pixels until the true size
        // is set.
        const float density = windowSize_.x > 0.0f ? pixelSize_.x / windowSize_.x : 1.0f;
        SetViewport(resized, resized * density);
        break;
    }
    default:
        break;
    }
}

// Only the left button acts as a pointer, under the fixed id MousePointer. The position is stored
// on release too, so MousePosition is right even if no motion event came in between.
void Input::HandleMouseButton(const SDL_MouseButtonEvent& button, bool down) {
    if (IsMadeUp(button.which) || button.button != SDL_BUTTON_LEFT) {
        return;
    }
    mousePosition_ = FromWindow(button.x, button.y);
    if (down) {
        Press(MousePointer, mousePosition_);
    } else {
        Release(MousePointer, mousePosition_, false);
    }
}

void Input::HandleMouseMotion(const SDL_MouseMotionEvent& motion) {
    if (IsMadeUp(motion.which)) {
        return;
    }
    mousePosition_ = FromWindow(motion.x, motion.y);
    Move(MousePointer, mousePosition_);
}

void Input::HandleFinger(const SDL_TouchFingerEvent& finger) {
    if (IsMadeUp(finger.touchId)) {
        return;
    }
    touchSeen_ = true;
    // SDL gives finger positions as fractions of the window, so they scale by the drawn size
    // directly and do not go through FromWindow.
    const Vector2 position{finger.x * pixelSize_.x, finger.y * pixelSize_.y};
    if (finger.type == SDL_FINGERDOWN) {
        Press(finger.fingerId, position);
    } else if (finger.type == SDL_FINGERMOTION) {
        Move(finger.fingerId, position);
    } else {
        Release(finger.fingerId, position, false);
    }
}

// Takes the same path as a real finger, including the touchSeen_ mark, so a replay also makes
// TouchScreen true. With a drawn size of 1280 by 720, the fraction 0.5, 0.5 lands at 640, 360.
void Input::Touch(int64_t finger, PointerPhase phase, Vector2 fraction) {
    touchSeen_ = true;
    const Vector2 position{fraction.x * pixelSize_.x, fraction.y * pixelSize_.y};
    switch (phase) {
    case PointerPhase::Down:
        Press(finger, position);
        break;
    case PointerPhase::Move:
        Move(finger, position);
        break;
    case PointerPhase::Up:
    case PointerPhase::Cancel:
        Release(finger, position, phase == PointerPhase::Cancel);
        break;
    }
}

SDL_Scancode Input::ScancodeOf(const std::string& name) {
    return name == "back" ? SDL_SCANCODE_AC_BACK : SDL_GetScancodeFromName(name.c_str());
}

bool Input::IsKeyName(const std::string& name) {
    return Known(ScancodeOf(name));
}

// Builds the event SDL would send and runs it through HandleKey, so a replayed key gets the same
// held, pressed, back and typed handling. Its repeat flag stays zero, so it is never taken for a
// repeat.
bool Input::Key(const std::string& name, bool down) {
    const SDL_Scancode code = ScancodeOf(name);
    if (!Known(code)) {
        return false;
    }
    SDL_KeyboardEvent key{};
    key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    key.keysym.scancode = code;
    key.keysym.sym = SDL_GetKeyFromScancode(code);
    HandleKey(key, down);
    return true;
}

// Each axis has its own ratio, and a window size of zero falls back to 1 instead of dividing by
// it. With a 1280 wide window drawn 2560 wide, x 100 becomes 200.
Vector2 Input::FromWindow(int x, int y) const {
    const float densityX = windowSize_.x > 0.0f ? pixelSize_.x / windowSize_.x : 1.0f;
    const float densityY = windowSize_.y > 0.0f ? pixelSize_.y / windowSize_.y : 1.0f;
    return {static_cast<float>(x) * densityX, static_cast<float>(y) * densityY};
}

const Pointer* Input::FindPointer(int64_t id) const {
    auto found =
        std::find_if(pointers_.begin(), pointers_.end(), [id](const Pointer& p) { return p.id == id; });
    return found == pointers_.end() ? nullptr : &*found;
}

// Keeps at most one held pointer for an id. A press for an id still held first ends the old one
// with a Cancel, so readers see Cancel and then Down in the same frame. The mouse is exempt from
// the finger limit, though while held it takes one of the ten places.
void Input::Press(int64_t id, Vector2 position) {
    if (const Pointer* stale = FindPointer(id)) {
        // The release of an earlier press never came; it ends here before the new one starts.
        Release(id, stale->position, true);
    }
    // Screens track ten fingers; past that a press is ignored, so a flood of presses costs a short scan
    // each. The fingers already held keep what they hold, and the ignored one's moves and lift find nothing.
    if (id != MousePointer && pointers_.size() >= MaxFingers) {
        return;
    }
    pointers_.push_back({id, position, position});
    pointerEvents_.push_back({id, PointerPhase::Down, position, position});
}

// A move without a press, such as the mouse passing over with no button down, makes no event. The
// event carries the place of the press, so a reader can measure the whole drag from it.
void Input::Move(int64_t id, Vector2 position) {
    auto found =
        std::find_if(pointers_.begin(), pointers_.end(), [id](const Pointer& p) { return p.id == id; });
    if (found == pointers_.end()) {
        return;
    }
    found->position = position;
    pointerEvents_.push_back({id, PointerPhase::Move, position, found->pressPosition});
}

void Input::Release(int64_t id, Vector2 position, bool cancelled) {
    auto found =
        std::find_if(pointers_.begin(), pointers_.end(), [id](const Pointer& p) { return p.id == id; });
    if (found == pointers_.end()) {
        return;
    }
    // The event is built before the erase because it still needs the pointer's press position.
    pointerEvents_.push_back(
        {id, cancelled ? PointerPhase::Cancel : PointerPhase::Up, position, found->pressPosition});
    pointers_.erase(found);
}

void Input::ReleaseEverything() {
    // The held keys have to be copied into released_ before held_ is cleared, or nobody would hear
    // that they went up. Each Release removes the front pointer, which is what ends the loop.
    released_ |= held_;
    held_.reset();
    while (!pointers_.empty()) {
        Release(pointers_.front().id, pointers_.front().position, true);
    }
}

// SDL's added event carries a device index, which can change as devices come and go, while the
// removed event and button events carry an instance id. The id is therefore looked up here and
// kept with the pad.
void Input::AddPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) {
        return;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning(std::string("Cannot open game pad ") + std::to_string(deviceIndex) + ": " +
                     SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    const bool known = std::any_of(pads_.begin(), pads_.end(), [id](const Pad& pad) { return pad.id == id; });
    if (known) {
        // Opening again only counted one more reference.
        SDL_GameControllerClose(controller);
        return;
    }
    pads_.push_back({id, controller});
    Log::Info(std::string("Game pad connected: ") + SDL_GameControllerName(controller));
}

// Closes the pad before its entry goes, as the entry holds the pointer. The later pads move down
// one index, so the second player's pad becomes the first when the first is unplugged.
void Input::RemovePad(SDL_JoystickID id) {
    auto found = std::find_if(pads_.begin(), pads_.end(), [id](const Pad& pad) { return pad.id == id; });
    if (found != pads_.end()) {
        SDL_GameControllerClose(found->controller);
        pads_.erase(found);
    }
}

Vector2 Input::PadStick(size_t pad) const {
    if (pad >= pads_.size()) {
        return {};
    }
    SDL_GameController* controller = pads_[pad].controller;
    // SDL's vertical axis grows downwards, so it is negated to make up positive.
    const Vector2 raw{AxisValue(controller, SDL_CONTROLLER_AXIS_LEFTX),
                      -AxisValue(controller, SDL_CONTROLLER_AXIS_LEFTY)};
    const float length = raw.Length();
    if (length <= StickDeadZone) {
        // A stick at rest leaves the steering to the d-pad.
        const auto held = [controller](SDL_GameControllerButton button) {
            return SDL_GameControllerGetButton(controller, button) != 0 ? 1.0f : 0.0f;
        };
        return {held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) - held(SDL_CONTROLLER_BUTTON_DPAD_LEFT),
                held(SDL_CONTROLLER_BUTTON_DPAD_UP) - held(SDL_CONTROLLER_BUTTON_DPAD_DOWN)};
    }
    // Past the dead zone the value starts again from zero, so small pushes stay small.
    const float scaled = std::min(1.0f, (length - StickDeadZone) / (1.0f - StickDeadZone));
    return raw * (scaled / length);
}

void Input::RumblePads(float strength, int ms) {
    // Both motors of a pad get the same level: 1 gives 65535 and 0.5 gives 32767. A negative time
    // counts as zero.
    const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
    for (const Pad& pad : pads_) {
        SDL_GameControllerRumble(pad.controller, level, level, static_cast<Uint32>(std::max(ms, 0)));
    }
}

bool Input::PadButtonHeld(size_t pad, SDL_GameControllerButton button) const {
    return pad < pads_.size() && SDL_GameControllerGetButton(pads_[pad].controller, button) != 0;
}

void Input::StartTextInput(const PixelRect& area, [[maybe_unused]] const std::string& current) {
    textInput_ = true;
#ifdef __EMSCRIPTEN__
    EM_ASM(
        {
            if (Module.rbStartText)
                Module.rbStartText(UTF8ToString($0));
        },
        current.c_str());
#endif
    // Without SDL's video system only the flag, and in the browser the page, are told, so text
    // entry can be active without a window.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_Rect rect{static_cast<int>(area.x), static_cast<int>(area.y), static_cast<int>(area.width),
                      static_cast<int>(area.height)};
        SDL_SetTextInputRect(&rect);
        SDL_StartTextInput();
    }
}

void Input::StopTextInput() {
#ifdef __EMSCRIPTEN__
    // The page is told only if text entry was on, so the flag must be read before it is cleared
    // below.
    if (textInput_) {
        EM_ASM({
            if (Module.rbStopText)
                Module.rbStopText();
        });
    }
#endif
    textInput_ = false;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_StopTextInput();
    }
}

} // namespace Engine
