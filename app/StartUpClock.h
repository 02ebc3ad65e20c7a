#pragma once

// Time since the program was loaded, for the start-up timeline a windowed run writes to its log
// ("Start-up: window open at 40 ms", "Start-up: first frame drawn at 120 ms").
namespace StartUpClock {

double ElapsedMs();
// Logs the moment with the time it came.
void Mark(const char* moment);

} // namespace StartUpClock
