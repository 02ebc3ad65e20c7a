/*
 * Turns a strength into one buzz and counts it, even where no device can play it.
 */
#include "engine/input/Haptics.h"

#include "engine/input/Input.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cmath>

namespace Engine::Haptics {

namespace {

int pulses = 0;
int lastMs = 0;

} // namespace

void Pulse(float strength) {
    // A strength that is not finite counts as 0; 0.5 gives 40 ms and a pad level of 0.75.
    const float level = std::isfinite(strength) ? std::clamp(strength, 0.0f, 1.0f) : 0.0f;
    const int ms = 20 + static_cast<int>(std::lround(40.0f * level));
    ++pulses;
    lastMs = ms;
#ifdef __EMSCRIPTEN__
    EM_ASM(
        {
            if (navigator.vibrate)
                navigator.vibrate($0);
        },
        ms);
#endif
    Input::Global().RumblePads(0.5f + 0.5f * level, ms);
}

int PulseCount() {
    return pulses;
}

int LastPulseMs() {
    return lastMs;
}

} // namespace Engine::Haptics
