#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMusicPlayer.h"
#include "engine/audio/ChunkCache.h"
#include "engine/audio/SoundBank.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

namespace Engine {

// The sound device through SDL2_mixer. Effects are rendered once when the device opens (they are short)
// and played from memory on the mixer's channels; music is synthesised while it plays, through the
// mixer's music hook. Nothing here waits for the device: every call returns at once.
class SdlAudioBackend final : public AudioBackend {
public:
    static constexpr int SampleRate = 44100;
    // Enough for a brawl's overlapping hits; a sound that finds every channel busy is dropped.
    static constexpr int ChannelCount = 32;

    enum class Rendering { AtOpen, Later };

    // The default device (or the one SDL_AUDIODRIVER names), with the sounds defined in the two folders;
    // null, with a log line saying why, when no device opens. With Rendering::Later the effects are
    // rendered by Prepare, a piece a frame, and any one at once when it is played first.
    static std::unique_ptr<SdlAudioBackend> Open(const std::filesystem::path& clipFolder,
                                                 const std::filesystem::path& trackFolder,
                                                 Rendering rendering = Rendering::AtOpen);
    // Renders effects still waiting for about `budget`; true once none waits.
    bool Prepare(std::chrono::microseconds budget);
    ~SdlAudioBackend() override;

    AudioVoice Play(const AudioPlay& play) override;
    void Stop(AudioVoice voice) override;
    bool IsPlaying(AudioVoice voice) const override;
    void SetVolume(AudioVoice voice, float volume, bool muted) override;

    const SoundBank& Bank() const { return bank_; }
    // Chunks made so far, one per clip and pitch.
    size_t ChunkCount() const { return chunks_->Size(); }

private:
    explicit SdlAudioBackend(SoundBank bank);

    AudioVoice PlayMusic(const AudioPlay& play);
    AudioVoice PlayEffect(const AudioPlay& play);
    // The mixer channel the voice plays on, or -1 when it is not on one.
    int ChannelOf(AudioVoice voice) const;

    SoundBank bank_;
    std::unique_ptr<ChunkCache> chunks_;
    AudioMusicPlayer music_;
    std::vector<AudioVoice> channelVoices_;
    AudioVoice musicVoice_ = NoVoice;
    AudioVoice lastVoice_ = NoVoice;
};

} // namespace Engine
