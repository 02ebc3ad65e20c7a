#pragma once

#include "app/CommandLine.h"

#include <functional>

union SDL_Event;

namespace Engine {
class Renderer;
class Runtime;
class Window;
} // namespace Engine

// What the rest of the game adds to a presented run; every hook may be left empty.
struct PresentationHooks {
    // Before each frame's events, with the window whose sizes input needs.
    std::function<void(const Engine::Window&)> beginFrame;
    // Every event of the window (input, text entry), after the window has seen it.
    std::function<void(const SDL_Event&)> onEvent;
    // After the world, on top of it: the UI canvas.
    std::function<void(Engine::Renderer&)> drawUi;
};

// Opens the game window and runs frames until the player closes it or --frames N have run. With
// --headless (only used together with --screenshot) it draws the headless run into an offscreen
// picture instead. --screenshot writes frame N as a PNG. Returns the exit code.
int RunWindowed(Engine::Runtime& runtime, const CommandLine& line, const PresentationHooks& hooks = {});
