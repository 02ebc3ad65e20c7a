#pragma once

#include "engine/audio/MusicStream.h"
#include "engine/audio/TrackDefinition.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>

namespace Engine {

// The music heard through the mixer's music hook: one endless stream at a time, synthesised block by
// block on the audio thread as the device asks for it, so no song is ever rendered ahead.
// Start, Stop and SetLevel run on the main thread; Mix runs on the audio thread. The lock only guards the
// hand-over: a new stream is built before it is taken and an old one is destroyed after it is released,
// so the main thread waits at most for one block being mixed and the audio thread never allocates.
class AudioMusicPlayer {
public:
    explicit AudioMusicPlayer(int sampleRate);

    void Start(const TrackDefinition& track, float volume, bool muted);
    void Stop();
    // Muted music goes on in silence, so it comes back where the song has got to.
    void SetLevel(float volume, bool muted);

    // Writes `frames` interleaved stereo frames; silence when nothing plays.
    void Mix(int16_t* out, int frames);

private:
    void Replace(std::unique_ptr<MusicStream>& stream);

    int sampleRate_;
    std::mutex mutex_;
    std::unique_ptr<MusicStream> stream_;
    float volume_ = 1.0f;
    bool muted_ = false;
    std::array<float, RenderScratch::BlockFrames * MusicStream::Channels> block_{};
};

} // namespace Engine
