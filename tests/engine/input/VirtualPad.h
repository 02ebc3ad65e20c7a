#pragma once

#include "engine/input/Input.h"

#include <SDL.h>

#include <string>

// A game pad plugged in through SDL's virtual joysticks, for tests of any layer that drive the game as a pad
// would: its events reach the input as the window loop hands them over.
class VirtualPad {
public:
    // False (with SDL's reason) where the pad system cannot start.
    static bool StartPads(std::string& why) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            why = SDL_GetError();
            return false;
        }
        return true;
    }
    static bool PadsStarted() { return SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0; }
    // Unplugs every virtual pad and stops the pad system.
    static void StopPads() {
        while (SDL_NumJoysticks() > 0) {
            SDL_JoystickDetachVirtual(0);
        }
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    // What SDL has for the game, handed to the input.
    static void Deliver(Engine::Input& input) {
        SDL_PumpEvents();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            input.HandleEvent(event);
        }
    }

    VirtualPad() {
        SDL_VirtualJoystickDesc description{};
        description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        description.naxes = SDL_CONTROLLER_AXIS_MAX;
        description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        stick_ = SDL_JoystickOpen(SDL_JoystickAttachVirtualEx(&description));
    }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;
    ~VirtualPad() {
        if (stick_) {
            SDL_JoystickClose(stick_);
        }
    }

    void Hold(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(stick_, button, down ? 1 : 0);
    }

private:
    SDL_Joystick* stick_ = nullptr;
};
