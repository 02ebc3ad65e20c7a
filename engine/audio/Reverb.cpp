/*
 * Adds the echo of a mono input to a stereo mix. For each channel, Step sums eight combs fed side
 * by side and sends the sum through four allpasses in a row. Configure must size the delay lines
 * before Process runs with a level above zero, because Step reads them without checking for an
 * empty one. Lines and positions last between calls, so the room rings on across blocks until
 * Clear.
 */
#include "engine/audio/Reverb.h"

#include "engine/audio/FastMath.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Mutually prime line lengths at 44.1 kHz, so the echoes never line up into a pitched ring.
constexpr std::array<size_t, 8> CombFrames = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<size_t, 4> AllpassFrames = {556, 441, 341, 225};
constexpr size_t StereoSpread = 23;
// Eight combs sum loudly; this brings the room back to about the input's level.
constexpr float InputGain = 0.015f;
constexpr float WetGain = 3.0f;

} // namespace

void Reverb::Configure(const ReverbDefinition& definition, int sampleRate) {
    const double scale = sampleRate / 44100.0;
    for (size_t side = 0; side < channels_.size(); ++side) {
        const size_t spread = side * StereoSpread;
        for (size_t i = 0; i < Combs; ++i) {
            // Lengths follow the sample rate, so the delays stay the same in seconds: 1116 frames
            // become 558 at 22050 Hz. At least one frame is kept, as Step needs a cell to read.
            channels_[side].combs[i].line.assign(
                std::max<size_t>(1, static_cast<size_t>(std::lround((CombFrames[i] + spread) * scale))),
                0.0f);
        }
        for (size_t i = 0; i < Allpasses; ++i) {
            channels_[side].allpasses[i].line.assign(
                std::max<size_t>(1, static_cast<size_t>(std::lround((AllpassFrames[i] + spread) * scale))),
                0.0f);
        }
    }
    // Feedback runs from 0.7 to 0.98, and staying below 1 is what makes the echoes die away. Size
    // 0.75 gives 0.91.
    feedback_ = 0.7f + 0.28f * std::clamp(definition.size, 0.0f, 1.0f);
    damping_ = 0.05f + 0.9f * std::clamp(definition.damping, 0.0f, 1.0f);
    level_ = definition.level * WetGain;
    // The lines are already zero here, but an old position could lie beyond a line that has become
    // shorter.
    Clear();
}

void Reverb::Clear() {
    for (Channel& channel : channels_) {
        for (Comb& comb : channel.combs) {
            std::fill(comb.line.begin(), comb.line.end(), 0.0f);
            comb.at = 0;
            comb.store = 0.0f;
        }
        for (Allpass& allpass : channel.allpasses) {
            std::fill(allpass.line.begin(), allpass.line.end(), 0.0f);
            allpass.at = 0;
        }
    }
}

float Reverb::Step(Channel& channel, float input) const {
    float sum = 0.0f;
    for (Comb& comb : channel.combs) {
        // The cell is read before it is overwritten, so its value is one full line length old.
        const float delayed = comb.line[comb.at];
        // A low-pass inside the loop: each pass round the comb takes away more of the highs than
        // of the lows.
        comb.store = FlushDenormal(delayed * (1.0f - damping_) + comb.store * damping_);
        comb.line[comb.at] = input + comb.store * feedback_;
        comb.at = comb.at + 1 == comb.line.size() ? 0 : comb.at + 1;
        sum += delayed;
    }
    for (Allpass& allpass : channel.allpasses) {
        const float delayed = allpass.line[allpass.at];
        allpass.line[allpass.at] = FlushDenormal(sum + delayed * 0.5f);
        allpass.at = allpass.at + 1 == allpass.line.size() ? 0 : allpass.at + 1;
        // This needs the stage's input, so sum may change only after the line has been written.
        sum = delayed - sum;
    }
    return sum;
}

void Reverb::Process(const float* input, float* left, float* right, int count) {
    // A silent reverb leaves its lines as they are, so an old tail is held, not faded.
    if (level_ <= 0.0f) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        const float scaled = input[i] * InputGain;
        left[i] += level_ * Step(channels_[0], scaled);
        right[i] += level_ * Step(channels_[1], scaled);
    }
}

} // namespace Engine
