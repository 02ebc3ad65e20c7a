#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace Engine {

// `size` 0..1 sets how long the room rings, `damping` 0..1 how quickly its highs die, `level` how loud
// the reverb returns.
struct ReverbDefinition {
    float size = 0.75f;
    float damping = 0.4f;
    float level = 0.0f;
};

// A small room after Schroeder and Moorer: parallel damped combs into series allpasses per channel, the
// right channel's lines slightly longer so the room sounds wide from a mono input.
class Reverb {
public:
    // Allocates the delay lines; call it before rendering, never from the audio callback.
    void Configure(const ReverbDefinition& definition, int sampleRate);
    void Clear();
    // Adds the reverb of the mono `input` to `left` and `right`.
    void Process(const float* input, float* left, float* right, int count);

private:
    static constexpr size_t Combs = 8;
    static constexpr size_t Allpasses = 4;

    struct Comb {
        std::vector<float> line;
        size_t at = 0;
        float store = 0.0f;
    };
    struct Allpass {
        std::vector<float> line;
        size_t at = 0;
    };
    struct Channel {
        std::array<Comb, Combs> combs;
        std::array<Allpass, Allpasses> allpasses;
    };

    float Step(Channel& channel, float input) const;

    std::array<Channel, 2> channels_;
    float feedback_ = 0.0f;
    float damping_ = 0.0f;
    float level_ = 0.0f;
};

} // namespace Engine
