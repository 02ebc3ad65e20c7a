#pragma once

#include <cstdint>

namespace Engine {

// White noise from a seeded xorshift generator: the same seed gives the same hiss on every run and
// every platform, which keeps music renders reproducible.
class NoiseSource {
public:
    void Seed(uint32_t seed) {
        // Spread nearby seeds (note 1, note 2, ...) into unrelated states; xorshift must not start at 0.
        uint32_t mixed = (seed + 0x9E3779B9u) * 0x85EBCA6Bu;
        mixed ^= mixed >> 13;
        state_ = mixed != 0 ? mixed : 0x6D2B79F5u;
    }
    // Uniform in [-1, 1).
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(static_cast<int32_t>(state_)) * (1.0f / 2147483648.0f);
    }

private:
    uint32_t state_ = 0x6D2B79F5u;
};

} // namespace Engine
