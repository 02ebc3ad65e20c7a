#pragma once

#include "engine/audio/FastMath.h"

namespace Engine {

// Tube-like saturation: `drive` 1 leaves the signal alone, higher values add harmonics and thicken a
// sound. Normalised so a full-scale input still peaks at full scale.
inline float Saturate(float sample, float drive, float normaliser) {
    return FastTanh(sample * drive) * normaliser;
}

// The master's safety net: untouched below the knee, above it bent smoothly towards a ceiling below
// full scale, so a loud moment is squashed instead of clipped.
inline float SoftClip(float sample) {
    constexpr float Knee = 0.8f;
    constexpr float Ceiling = 0.98f;
    constexpr float Range = Ceiling - Knee;
    if (sample > Knee) {
        return Knee + Range * FastTanh((sample - Knee) / Range);
    }
    if (sample < -Knee) {
        return -Knee - Range * FastTanh((-sample - Knee) / Range);
    }
    return sample;
}

} // namespace Engine
