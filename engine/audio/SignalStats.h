#pragma once

#include <vector>

namespace Engine {

// Objective checks of a render, for the render tool and the tests, since nobody listens to CI: levels,
// whether it starts and ends in silence, and where its energy sits in the spectrum.
struct SignalStats {
    float peak = 0.0f;
    float rms = 0.0f;
    // Magnitude of the first and the last frame: a sound that starts or stops away from zero clicks.
    float startLevel = 0.0f;
    float endLevel = 0.0f;
    // Shares of the spectral energy below 1 kHz and above 4 kHz, and the energy-weighted mean frequency.
    float lowShare = 0.0f;
    float highShare = 0.0f;
    float centroid = 0.0f;

    static SignalStats Measure(const std::vector<float>& interleaved, int channels, int sampleRate);
};

} // namespace Engine
