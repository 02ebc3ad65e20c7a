/*
 * Mixes one waveform into a caller's buffer, adding to what is there rather than replacing it.
 * Start turns a definition into running state, and AddTo picks a shape and passes it to Run, which
 * advances the phase by each sample's pitch. The phase is kept between calls, so a sound can be
 * rendered block by block without a seam. Noise skips Run and carries its generator's state
 * instead. Start resets both, so it comes before each new sound.
 */
#include "engine/audio/Oscillator.h"

#include "engine/audio/FastMath.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Above this many cycles per sample a waveform is pure aliasing; capping keeps the phase maths sane.
constexpr float MaxCycles = 0.45f;

// Smooths the jump of a naive saw or square across one sample, removing most of its aliasing.
float PolyBlep(float t, float dt) {
    // With dt 0.1, a t of 0.05 gives -0.25 and a t of 0.95 gives 0.25; away from the wrap the
    // correction is zero. MaxCycles keeps dt below one half, so the two ranges cannot overlap.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

float Wrap(float phase) {
    return phase - std::floor(phase);
}

} // namespace

void Oscillator::Start(const OscillatorDefinition& definition, uint32_t seed) {
    wave_ = definition.wave;
    // 1200 cents are an octave: ratio 2 with detune 1200 multiplies the pitch by 4.
    multiplier_ = definition.ratio * std::exp2(definition.detune / 1200.0f);
    gain_ = definition.gain;
    width_ = std::clamp(definition.width, 0.05f, 0.95f);
    phase_ = Wrap(definition.phase);
    noise_.Seed(seed);
}

template <class Shape> void Oscillator::Run(float* out, const float* cycles, int count, Shape shape) {
    float phase = phase_;
    const float multiplier = multiplier_;
    const float gain = gain_;
    for (int i = 0; i < count; ++i) {
        const float dt = std::min(cycles[i] * multiplier, MaxCycles);
        out[i] += gain * shape(phase, dt);
        phase += dt;
        // One subtraction is enough, because a step is at most MaxCycles.
        if (phase >= 1.0f) {
            phase -= 1.0f;
        }
    }
    phase_ = phase;
}

void Oscillator::AddTo(float* out, const float* cycles, int count) {
    const float width = width_;
    switch (wave_) {
    case Waveform::Sine:
        Run(out, cycles, count, [](float t, float) { return FastSin(t); });
        break;
    case Waveform::Triangle:
        Run(out, cycles, count, [](float t, float) {
            return t < 0.25f ? 4.0f * t : t < 0.75f ? 2.0f - 4.0f * t : 4.0f * t - 4.0f;
        });
        break;
    case Waveform::Saw:
        Run(out, cycles, count, [](float t, float dt) { return 2.0f * t - 1.0f - PolyBlep(t, dt); });
        break;
    case Waveform::Square:
        Run(out, cycles, count, [width](float t, float dt) {
            const float naive = t < width ? 1.0f : -1.0f;
            // Phase counted from the falling edge, wrapped into one cycle: width 0.25 and t 0.1
            // give 0.85.
            const float fall = t >= width ? t - width : t - width + 1.0f;
            return naive + PolyBlep(t, dt) - PolyBlep(fall, dt);
        });
        break;
    case Waveform::Noise: {
        NoiseSource noise = noise_;
        for (int i = 0; i < count; ++i) {
            out[i] += gain_ * noise.Next();
        }
        noise_ = noise;
        break;
    }
    }
}

} // namespace Engine
