#pragma once

#include "app/CommandLine.h"

namespace Engine {
class Runtime;
}

// Opens the game window and runs frames until the player closes it. Returns the exit code.
int RunWindowed(Engine::Runtime& runtime, const CommandLine& line);
