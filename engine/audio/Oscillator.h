#pragma once

#include "engine/audio/NoiseSource.h"

#include <cstdint>

namespace Engine {

enum class Waveform { Sine, Triangle, Saw, Square, Noise };

// One oscillator of a layer. Its pitch is the layer's pitch times `ratio` (inharmonic ratios make bells
// and metal), shifted by `detune` cents (a few cents between two saws make them sound wide and alive).
// Noise ignores the pitch.
struct OscillatorDefinition {
    Waveform wave = Waveform::Sine;
    float ratio = 1.0f;
    float detune = 0.0f;
    float gain = 1.0f;
    // Start phase in cycles: 0 starts sine and triangle at a zero crossing.
    float phase = 0.0f;
    // The square's duty cycle; narrow pulses sound thinner and nasal.
    float width = 0.5f;
};

// Band-limited (polyBLEP) saw and square, so high notes do not alias into whistles.
class Oscillator {
public:
    void Start(const OscillatorDefinition& definition, uint32_t seed);
    // Adds `count` samples to `out`; `cycles[i]` is the layer's pitch in cycles per sample.
    void AddTo(float* out, const float* cycles, int count);

private:
    template <class Shape> void Run(float* out, const float* cycles, int count, Shape shape);

    Waveform wave_ = Waveform::Sine;
    float multiplier_ = 1.0f;
    float gain_ = 1.0f;
    float width_ = 0.5f;
    float phase_ = 0.0f;
    NoiseSource noise_;
};

} // namespace Engine
