#pragma once

#include "engine/input/Input.h"

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

// SDL events built by hand, as the window loop would hand them to Input.
namespace SdlEvents {

// x and y are pixels of a 1280 x 720 screen, as the tests set the viewport.
inline SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x / 1280.0f;
    event.tfinger.y = y / 720.0f;
    return event;
}

inline SDL_Event Key(Uint32 type, SDL_Scancode code, SDL_Keycode key = SDLK_UNKNOWN) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = code;
    event.key.keysym.sym = key;
    return event;
}

inline SDL_Event Text(const std::string& text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, text.c_str(), sizeof event.text.text - 1);
    return event;
}

inline SDL_Event FocusLost() {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return event;
}

// One frame of input as the window loop delivers it: what the last frame pressed is forgotten first.
inline void Deliver(Engine::Input& input, const std::vector<SDL_Event>& events) {
    input.BeginFrame();
    for (const SDL_Event& event : events) {
        input.HandleEvent(event);
    }
}

} // namespace SdlEvents
