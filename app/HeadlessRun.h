#pragma once

#include "app/CommandLine.h"

namespace Engine {
class Runtime;
}

// Runs the loaded scene with no window and no audio device at a fixed frame time and writes the
// run report. Returns the process exit code.
int RunHeadless(Engine::Runtime& runtime, const CommandLine& line);
