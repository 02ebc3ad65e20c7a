#pragma once

#include <cstdint>
#include <random>

namespace Engine {

// One seeded sequence of uniform random numbers that knows how far it has gone, so its place can be
// written down and found again (a fight's replay starts where the fight's own dice stood).
// The mapping to floats is done here, not by <random> distributions, whose output differs between libraries.
class RandomStream {
public:
    explicit RandomStream(uint32_t seed = 1) { Seed(seed); }

    void Seed(uint32_t seed);
    uint32_t CurrentSeed() const { return seed_; }
    // Numbers drawn since the last seed.
    uint64_t Draws() const { return draws_; }
    // The place of Seed(seed) followed by `draws` numbers.
    void Restore(uint32_t seed, uint64_t draws);
    // Draws and forgets `count` numbers.
    void Discard(uint64_t count);

    // Uniform in [0, 1).
    float Value();
    // Uniform in [min, max).
    float Range(float min, float max);
    // Uniform integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    uint32_t Next();

private:
    std::mt19937 generator_;
    uint32_t seed_ = 1;
    uint64_t draws_ = 0;
};

// The one seeded source of the world's random numbers, so a seed replays a run exactly.
class Random {
public:
    static void Seed(uint32_t seed);
    static uint32_t CurrentSeed();
    static uint64_t Draws();
    static void Restore(uint32_t seed, uint64_t draws);
    static void Discard(uint64_t count);
    // Uniform in [0, 1).
    static float Value();
    // Uniform in [min, max).
    static float Range(float min, float max);
    // Uniform integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);

private:
    static RandomStream& Generator();
};

} // namespace Engine
