/*
 * Numbers come from Next, which steps a 32-bit Mersenne Twister once and counts it, so seed plus
 * count is enough to find a place again. Random forwards to one shared stream.
 */
#include "engine/platform/Random.h"

namespace Engine {

void RandomStream::Seed(uint32_t seed) {
    seed_ = seed;
    draws_ = 0;
    generator_.seed(seed);
}

void RandomStream::Restore(uint32_t seed, uint64_t draws) {
    Seed(seed);
    generator_.discard(draws);
    draws_ = draws;
}

void RandomStream::Discard(uint64_t count) {
    generator_.discard(count);
    draws_ += count;
}

uint32_t RandomStream::Next() {
    ++draws_;
    return static_cast<uint32_t>(generator_());
}

float RandomStream::Value() {
    // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216; all 32 bits
    // could round up to 1.
    return static_cast<float>(Next() >> 8) / 16777216.0f;
}

float RandomStream::Range(float min, float max) {
    return min + (max - min) * Value();
}

int RandomStream::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        // An empty range draws nothing, so the count stays put.
        return min;
    }
    // Widened because INT_MIN to INT_MAX overflows int. For Range(-2, 3) the span is 5, and a draw
    // of 13 gives -2 + 3 = 1.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<int64_t>(Next() % span));
}

RandomStream& Random::Generator() {
    static RandomStream generator;
    return generator;
}

void Random::Seed(uint32_t seed) {
    Generator().Seed(seed);
}

uint32_t Random::CurrentSeed() {
    return Generator().CurrentSeed();
}

uint64_t Random::Draws() {
    return Generator().Draws();
}

void Random::Restore(uint32_t seed, uint64_t draws) {
    Generator().Restore(seed, draws);
}

void Random::Discard(uint64_t count) {
    Generator().Discard(count);
}

float Random::Value() {
    return Generator().Value();
}

float Random::Range(float min, float max) {
    return Generator().Range(min, max);
}

int Random::Range(int min, int maxExclusive) {
    return Generator().Range(min, maxExclusive);
}

} // namespace Engine
