/*
 * Turns a track into 16-bit stereo samples on demand. Start and Stop swap the current stream under
 * the mutex, SetLevel changes the gain under it, and Mix holds it while it renders blocks of
 * floats, scales them and converts them to PCM.
 */
#include "engine/audio/AudioMusicPlayer.h"

#include "engine/audio/Pcm16.h"
#include "engine/audio/SynthClip.h"

#include <algorithm>

namespace Engine {

AudioMusicPlayer::AudioMusicPlayer(int sampleRate) : sampleRate_(sampleRate) {}

void AudioMusicPlayer::Replace(std::unique_ptr<MusicStream>& stream) {
    std::lock_guard lock(mutex_);
    // The old stream leaves in the caller's pointer and dies when the caller returns, after the
    // lock is released.
    stream_.swap(stream);
}

void AudioMusicPlayer::Start(const TrackDefinition& track, float volume, bool muted) {
    auto fresh = std::make_unique<MusicStream>(track, sampleRate_);
    // The level goes in before the swap, so the new stream is not heard at the old level.
    SetLevel(volume, muted);
    Replace(fresh);
}

void AudioMusicPlayer::Stop() {
    std::unique_ptr<MusicStream> none;
    Replace(none);
}

void AudioMusicPlayer::SetLevel(float volume, bool muted) {
    std::lock_guard lock(mutex_);
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    muted_ = muted;
}

void AudioMusicPlayer::Mix(int16_t* out, int frames) {
    std::lock_guard lock(mutex_);
    if (!stream_) {
        std::fill_n(out, static_cast<size_t>(std::max(frames, 0)) * MusicStream::Channels, int16_t{0});
        return;
    }
    const float gain = muted_ ? 0.0f : volume_;
    while (frames > 0) {
        const int count = std::min(frames, RenderScratch::BlockFrames);
        const auto end = block_.begin() + count * MusicStream::Channels;
        stream_->Render(block_.data(), count);
        out =
            std::transform(block_.begin(), end, out, [gain](float sample) { return ToPcm16(sample * gain); });
        frames -= count;
    }
}

} // namespace Engine
