#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class SynthClip;

// 16-bit interleaved stereo at the mixer's rate: what one mixer channel plays.
class AudioBuffer {
public:
    static constexpr int Channels = 2;
    static constexpr float MinPitch = 0.25f;
    static constexpr float MaxPitch = 4.0f;

    explicit AudioBuffer(std::vector<int16_t> interleaved);
    // A mono clip is heard on both sides.
    static AudioBuffer FromClip(const SynthClip& clip);

    // The sound played `pitch` times as fast, the mixer having no pitch control of its own: 1/pitch as
    // long and every frequency times pitch, by linear interpolation. Pitch is held to MinPitch..MaxPitch.
    AudioBuffer Resampled(float pitch) const;

    size_t Frames() const { return samples_.size() / Channels; }
    const std::vector<int16_t>& Samples() const { return samples_; }
    // The mixer reads the samples in place, so they must stay where they are while a channel plays them.
    uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(samples_.data()); }
    size_t ByteCount() const { return samples_.size() * sizeof(int16_t); }

private:
    std::vector<int16_t> samples_;
};

} // namespace Engine
