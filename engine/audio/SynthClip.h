#pragma once

#include "engine/audio/ClipDefinition.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

// A rendered sound effect: interleaved float samples in [-1, 1]. Effects are short, so they are
// rendered once at start-up and kept.
class SynthClip {
public:
    static constexpr int DefaultSampleRate = 44100;

    // A few milliseconds of silence: what a broken definition plays instead.
    static SynthClip Silence(int sampleRate = DefaultSampleRate, int channels = 1);
    static SynthClip Render(const ClipDefinition& definition, int sampleRate = DefaultSampleRate,
                            int channels = 1);

    // The same render a piece at a time, so that a long clip never holds up a frame: each Advance does a
    // share of the work, and the clip is exactly the one Render makes.
    class Rendering {
    public:
        Rendering(const ClipDefinition& definition, int sampleRate = DefaultSampleRate, int channels = 1);
        Rendering(Rendering&&) noexcept;
        Rendering& operator=(Rendering&&) noexcept;
        ~Rendering();

        // Renders about `work` sample frames more (a voice's or the reverb's); true once the clip is done.
        bool Advance(int64_t work);
        bool Done() const;
        // The finished clip's length.
        double Seconds() const;
        // The finished clip; call once, when Done.
        SynthClip Take();

    private:
        struct State;
        std::unique_ptr<State> state_;
    };

    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    size_t Frames() const { return samples_.size() / static_cast<size_t>(channels_); }
    double Seconds() const { return static_cast<double>(Frames()) / sampleRate_; }
    const std::vector<float>& Samples() const { return samples_; }
    std::vector<int16_t> ToInt16() const;

private:
    SynthClip(std::vector<float> samples, int sampleRate, int channels);

    std::vector<float> samples_;
    int sampleRate_ = DefaultSampleRate;
    int channels_ = 1;
};

} // namespace Engine
