#pragma once

#include "app/CommandLine.h"

class FrameInput;

namespace Engine {
class Runtime;
} // namespace Engine

// Opens the game window and runs frames until the player closes it or --frames N have run; the
// player's fingers, mouse, keys and pads reach the UI canvases and the named axes. With
// --headless (only used together with --screenshot) it draws the headless run into an offscreen
// picture instead. --screenshot writes frame N as a PNG. Returns the exit code.
int RunWindowed(Engine::Runtime& runtime, const CommandLine& line, FrameInput& input);
