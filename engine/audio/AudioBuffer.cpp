/*
 * Holds stereo samples in the form a mixer channel plays, built from a rendered clip or by
 * resampling another buffer. Resampled leaves its source untouched and returns a new buffer.
 */
#include "engine/audio/AudioBuffer.h"

#include "engine/audio/SynthClip.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AudioBuffer::AudioBuffer(std::vector<int16_t> interleaved) : samples_(std::move(interleaved)) {
    // Drops an incomplete last frame: 5 samples make 2 frames, so 4 are kept.
    samples_.resize(Frames() * Channels);
}

AudioBuffer AudioBuffer::FromClip(const SynthClip& clip) {
    std::vector<int16_t> pcm = clip.ToInt16();
    if (clip.Channels() == Channels) {
        return AudioBuffer(std::move(pcm));
    }
    std::vector<int16_t> stereo;
    stereo.reserve(clip.Frames() * Channels);
    for (size_t frame = 0; frame < clip.Frames(); ++frame) {
        // Takes the first channel of each frame and writes it to both sides.
        const int16_t sample = pcm[frame * static_cast<size_t>(clip.Channels())];
        stereo.insert(stereo.end(), Channels, sample);
    }
    return AudioBuffer(std::move(stereo));
}

AudioBuffer AudioBuffer::Resampled(float pitch) const {
    const double step = std::clamp(pitch, MinPitch, MaxPitch);
    const size_t frames = Frames();
    if (frames == 0) {
        return *this;
    }
    // 1000 frames at pitch 2 become 500, and at 0.5 become 2000. Very short sounds keep at least
    // one frame.
    const size_t outFrames = std::max<size_t>(1, static_cast<size_t>(std::lround(frames / step)));
    std::vector<int16_t> out(outFrames * Channels);
    for (size_t frame = 0; frame < outFrames; ++frame) {
        const double position = frame * step;
        const size_t before = std::min(frames - 1, static_cast<size_t>(position));
        // Past the last frame both neighbours are the same, so the final sample is held instead of
        // reading beyond the end.
        const size_t after = std::min(frames - 1, before + 1);
        const double weight = position - static_cast<double>(before);
        for (size_t channel = 0; channel < Channels; ++channel) {
            const double a = samples_[before * Channels + channel];
            const double b = samples_[after * Channels + channel];
            out[frame * Channels + channel] = static_cast<int16_t>(std::lround(a + (b - a) * weight));
        }
    }
    return AudioBuffer(std::move(out));
}

} // namespace Engine
