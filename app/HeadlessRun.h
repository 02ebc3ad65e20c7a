#pragma once

#include "app/CommandLine.h"

namespace Engine {
class Runtime;
}

// Runs the loaded scene with no window and no audio device at a fixed frame time and writes the
// run report. Returns the process exit code.
int RunHeadless(Engine::Runtime& runtime, const CommandLine& line);
// The same for a match against another device through a match server (--net-server), in real time.
int RunHeadlessNet(Engine::Runtime& runtime, const CommandLine& line);
