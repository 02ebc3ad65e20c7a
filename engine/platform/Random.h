#pragma once

#include <cstdint>
#include <random>

namespace Engine {

// The one seeded source of uniform random numbers, so a seed replays a run exactly.
// The mapping to floats is done here, not by <random> distributions, whose output differs between libraries.
class Random {
public:
    static void Seed(uint32_t seed);
    static uint32_t CurrentSeed();
    // Uniform in [0, 1).
    static float Value();
    // Uniform in [min, max).
    static float Range(float min, float max);
    // Uniform integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);

private:
    static std::mt19937& Generator();
};

} // namespace Engine
