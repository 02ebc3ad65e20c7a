#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioCatalog.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {

// The backend of headless runs, tests and machines without a sound device: it plays nothing and keeps
// a list of what was asked for, so tests can check the game's sounds and the run report can name them.
// A clip counts as playing for as long as its definition lasts by the clock (a looping clip until
// stopped, music until stopped or replaced by another track), so code that waits for a sound to finish
// behaves as it would with a device.
class RecordingAudioBackend final : public AudioBackend {
public:
    using Clock = std::function<double()>;

    // The default clock is the real time of the current runtime: sounds play on during a pause.
    explicit RecordingAudioBackend(AudioCatalog catalog, Clock clock = RuntimeRealTime);

    AudioVoice Play(const AudioPlay& play) override;
    void Stop(AudioVoice voice) override;
    bool IsPlaying(AudioVoice voice) const override;
    void SetVolume(AudioVoice voice, float volume, bool muted) override;

    // The first MaxRecorded sounds started, in order, as they were asked for; a long run records no more, so
    // a fight's sounds do not grow the list.
    const std::vector<AudioPlay>& Played() const { return played_; }
    static constexpr size_t MaxRecorded = 2000;
    // A busy fight can start more sounds than this at once: the rest are recorded but dropped, as the
    // device drops a sound that finds every channel busy.
    static constexpr size_t VoiceRoom = MostVoices;
    std::vector<std::string> PlayedNames() const;
    // The sounds playing now, oldest first, with their present volume and mute.
    std::vector<AudioPlay> Playing() const;

    static double RuntimeRealTime();

private:
    struct Voice {
        AudioVoice id = NoVoice;
        AudioPlay play;
        double endTime = 0.0;
    };

    bool Sounding(const Voice& voice) const;
    Voice* Find(AudioVoice voice);
    const Voice* Find(AudioVoice voice) const;

    AudioCatalog catalog_;
    Clock clock_;
    std::vector<AudioPlay> played_;
    std::vector<Voice> voices_;
    AudioVoice lastVoice_ = NoVoice;
};

} // namespace Engine
