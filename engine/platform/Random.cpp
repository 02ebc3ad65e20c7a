/*
 * Each draw takes one output from a single generator, so a result depends on the seed and on how
 * many draws came before it.
 */
#include "engine/platform/Random.h"

namespace Engine {

namespace {
uint32_t currentSeed = 1;
}

std::mt19937& Random::Generator() {
    static std::mt19937 generator(currentSeed);
    return generator;
}

void Random::Seed(uint32_t seed) {
    currentSeed = seed;
    Generator().seed(seed);
}

uint32_t Random::CurrentSeed() {
    return currentSeed;
}

float Random::Value() {
    // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216 and never
    // rounds up to 1.
    return static_cast<float>(Generator()() >> 8) / 16777216.0f;
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    // Widened before subtracting because the span can exceed an int: from -2147483648 to
    // 2147483647 it is 4294967295.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<int64_t>(Generator()() % span));
}

} // namespace Engine
