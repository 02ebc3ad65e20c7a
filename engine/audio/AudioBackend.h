#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Engine {

// How a sound is played: the main clip of an output (once or looping), a one-shot on top of it, or a
// music track streamed through the mixer's music hook.
enum class AudioKind { Main, OneShot, Loop, Music };

const char* AudioKindName(AudioKind kind);

struct AudioPlay {
    std::string clip;
    AudioKind kind = AudioKind::Main;
    float pitch = 1.0f;
    float volume = 1.0f;
    bool muted = false;
};

// One sound started by a backend. Ids are never reused, so a voice that ended cannot be mistaken for
// the next sound that gets its mixer channel.
using AudioVoice = uint64_t;
inline constexpr AudioVoice NoVoice = 0;

// Where sounds go: the sound device, or a recorder when there is none (headless runs, tests).
// Everything is called on the main thread.
class AudioBackend {
public:
    // The most sounds any backend plays at once (the device has fewer channels); a sound beyond it is
    // dropped, so lists of playing voices can take their room once.
    static constexpr size_t MostVoices = 64;

    AudioBackend() = default;
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;
    virtual ~AudioBackend() = default;

    // NoVoice when nothing could be started (no free channel, no such sound).
    virtual AudioVoice Play(const AudioPlay& play) = 0;
    virtual void Stop(AudioVoice voice) = 0;
    virtual bool IsPlaying(AudioVoice voice) const = 0;
    // A muted voice goes on in silence, so unmuting picks it up where it would have been.
    virtual void SetVolume(AudioVoice voice, float volume, bool muted) = 0;
};

} // namespace Engine
