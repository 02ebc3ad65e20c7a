/*
 * Echoes a mono signal alternately left and right through two ring buffers that share one
 * position. Input enters the left line, what leaves the left line enters the right one, and what
 * leaves the right is damped, scaled by the feedback and returned to the left.
 */
#include "engine/audio/FeedbackDelay.h"

#include "engine/audio/FastMath.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void FeedbackDelay::Configure(const DelayDefinition& definition, float secondsPerBeat, int sampleRate) {
    const double seconds = static_cast<double>(definition.beats) * secondsPerBeat;
    // At 0.5 seconds a beat, 0.75 beats are 18000 frames at 48000 Hz. The minimum of one frame
    // keeps at_ a valid index.
    const size_t frames = std::max<size_t>(1, static_cast<size_t>(std::lround(seconds * sampleRate)));
    left_.assign(frames, 0.0f);
    right_.assign(frames, 0.0f);
    feedback_ = std::clamp(definition.feedback, 0.0f, 0.9f);
    damping_ = std::clamp(definition.damping, 0.0f, 0.95f);
    level_ = definition.level;
    Clear();
}

void FeedbackDelay::Clear() {
    std::fill(left_.begin(), left_.end(), 0.0f);
    std::fill(right_.begin(), right_.end(), 0.0f);
    at_ = 0;
    store_ = 0.0f;
}

void FeedbackDelay::Process(const float* input, float* left, float* right, int count) {
    if (level_ <= 0.0f) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        // Both slots are read before they are overwritten, so an input is heard left after one
        // delay and right after two.
        const float fromLeft = left_[at_];
        const float fromRight = right_[at_];
        store_ = FlushDenormal(fromRight * (1.0f - damping_) + store_ * damping_);
        left_[at_] = input[i] + store_ * feedback_;
        right_[at_] = fromLeft;
        at_ = at_ + 1 == left_.size() ? 0 : at_ + 1;
        left[i] += level_ * fromLeft;
        right[i] += level_ * fromRight;
    }
}

} // namespace Engine
