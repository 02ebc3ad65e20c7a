#pragma once

namespace Engine {

// Cheap approximations for the per-sample loops, identical on every platform (no libm in the loop).

// sin(2 pi phase) for a phase in [0, 1), within 4e-6: its distortion lies below -100 dB.
inline float FastSin(float phase) {
    float x = phase < 0.5f ? phase : phase - 1.0f;
    if (x > 0.25f) {
        x = 0.5f - x;
    } else if (x < -0.25f) {
        x = -0.5f - x;
    }
    const float y = x * 6.28318530718f;
    const float y2 = y * y;
    return y * (1.0f - y2 / 6.0f * (1.0f - y2 / 20.0f * (1.0f - y2 / 42.0f * (1.0f - y2 / 72.0f))));
}

// A tanh-like saturation curve (within 2.5% of tanh) that reaches exactly +-1 at |x| = 3 and stays there.
inline float FastTanh(float x) {
    if (x >= 3.0f) {
        return 1.0f;
    }
    if (x <= -3.0f) {
        return -1.0f;
    }
    const float x2 = x * x;
    return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

// Adding and removing a tiny constant flushes a decaying feedback tail to zero before it turns into
// denormals, which are very slow on some processors.
inline float FlushDenormal(float value) {
    constexpr float Tiny = 1e-18f;
    return (value + Tiny) - Tiny;
}

} // namespace Engine
