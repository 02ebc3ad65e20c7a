#pragma once

#include <cstdint>

namespace Engine {

enum class SweepCurve { Linear, Exponential };

// A value moving from `start` to `end` over `time` seconds and then holding `end`: pitch drops, filter
// sweeps. Exponential curves suit frequencies because the ear hears ratios.
struct Sweep {
    float start = 0.0f;
    float end = 0.0f;
    float time = 0.0f;
    SweepCurve curve = SweepCurve::Exponential;

    static Sweep Constant(float value) { return {value, value, 0.0f, SweepCurve::Linear}; }
};

// Steps a sweep one sample at a time. Exponential curves multiply by a constant factor, so there is no
// pow() per sample, and the value depends only on the sample count, never on how a render is blocked.
class SweepState {
public:
    void Start(const Sweep& sweep, int sampleRate, float scale = 1.0f);
    float Value() const { return value_; }
    bool Moving() const { return remaining_ > 0; }
    // The current value; then moves on by one sample.
    float Next() {
        const float current = value_;
        if (remaining_ > 0) {
            value_ = multiply_ ? value_ * step_ : value_ + step_;
            if (--remaining_ == 0) {
                value_ = end_;
            }
        }
        return current;
    }

private:
    float value_ = 0.0f;
    float end_ = 0.0f;
    float step_ = 0.0f;
    int64_t remaining_ = 0;
    bool multiply_ = false;
};

} // namespace Engine
