#pragma once

#include <cstddef>
#include <vector>

namespace Engine {

// An echo in time with the music: `beats` between echoes, `feedback` 0..0.9 how many come back,
// `damping` 0..1 how dull each repeat gets, `level` how loud they return.
struct DelayDefinition {
    float beats = 0.75f;
    float feedback = 0.35f;
    float damping = 0.3f;
    float level = 0.0f;
};

// A ping-pong delay: echoes alternate left and right, which widens a mono lead without blurring it.
class FeedbackDelay {
public:
    // Allocates the lines; call it before rendering, never from the audio callback.
    void Configure(const DelayDefinition& definition, float secondsPerBeat, int sampleRate);
    void Clear();
    // Adds the echoes of the mono `input` to `left` and `right`.
    void Process(const float* input, float* left, float* right, int count);

private:
    std::vector<float> left_;
    std::vector<float> right_;
    size_t at_ = 0;
    float store_ = 0.0f;
    float feedback_ = 0.0f;
    float damping_ = 0.0f;
    float level_ = 0.0f;
};

} // namespace Engine
