#pragma once

#include "engine/audio/Sweep.h"

namespace Engine {

enum class FilterType { LowPass, HighPass, BandPass };

// Order 1 is a gentle one-pole (6 dB per octave, no resonance); order 2 a biquad (12 dB per octave)
// whose `q` above 0.7 adds a resonant peak at the cutoff. The cutoff may sweep in Hz.
struct FilterDefinition {
    FilterType type = FilterType::LowPass;
    int order = 2;
    Sweep cutoff = Sweep::Constant(1000.0f);
    float q = 0.707f;
};

class Filter {
public:
    void Start(const FilterDefinition& definition, int sampleRate);
    void Process(float* samples, int count);

private:
    // Recomputing coefficients every sample would cost two trig calls per sample; every 16 is inaudible.
    static constexpr int SweepInterval = 16;

    // Coefficients change only every SweepInterval frames of the filter's own age, never at the edges of
    // a render block, so the output does not depend on how a render is split.
    int NextSegment(int count);
    void SetCutoff(float hertz);
    void RunBiquad(float* samples, int count);
    void RunOnePole(float* samples, int count);

    FilterType type_ = FilterType::LowPass;
    bool onePole_ = false;
    float q_ = 0.707f;
    int sampleRate_ = 44100;
    SweepState cutoff_;
    bool sweeping_ = false;
    int countdown_ = 0;
    float b0_ = 1.0f;
    float b1_ = 0.0f;
    float b2_ = 0.0f;
    float a1_ = 0.0f;
    float a2_ = 0.0f;
    float z1_ = 0.0f;
    float z2_ = 0.0f;
};

} // namespace Engine
