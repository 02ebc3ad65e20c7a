#include "app/StartUpClock.h"

#include "engine/platform/Log.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace StartUpClock {

namespace {

// Set while the program's statics are made, before main runs.
const std::chrono::steady_clock::time_point loaded = std::chrono::steady_clock::now();

} // namespace

double ElapsedMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - loaded).count();
}

void Mark(const char* moment) {
    char line[128];
    std::snprintf(line, sizeof line, "Start-up: %s at %.0f ms", moment, ElapsedMs());
    Engine::Log::Info(line);
}

} // namespace StartUpClock
