/*
 * Drives the voices of one output through the static Audio interface. Each sound begins in Start,
 * which stamps the output's volume and mute on it; the main voice is kept in main_ and the others
 * in extras_, and volume, mute and Stop are applied to both.
 */
#include "engine/audio/AudioOutput.h"

#include "engine/audio/Audio.h"

#include <utility>

namespace Engine {

AudioVoice AudioOutput::Start(AudioPlay play) const {
    play.volume = volume;
    play.muted = mute;
    return Audio::Play(play);
}

void AudioOutput::Play() {
    Audio::Stop(main_);
    // With an empty clip name Play just stops the old sound and leaves NoVoice.
    main_ = clip.empty() ? NoVoice : Start(MakePlay(clip));
}

void AudioOutput::PlayExtra(AudioPlay play) {
    if (play.clip.empty()) {
        return;
    }
    // Ended voices are dropped here, when the next extra sound starts, so the list may hold
    // finished ones until then.
    std::erase_if(extras_, [](AudioVoice voice) { return !Audio::IsPlaying(voice); });
    if (const AudioVoice voice = Start(std::move(play)); voice != NoVoice) {
        extras_.push_back(voice);
    }
}

void AudioOutput::Stop() {
    Audio::Stop(main_);
    main_ = NoVoice;
    for (AudioVoice voice : extras_) {
        Audio::Stop(voice);
    }
    extras_.clear();
}

bool AudioOutput::IsPlaying() const {
    return Audio::IsPlaying(main_);
}

void AudioOutput::SetVolume(float value) {
    volume = value;
    ApplyLevel();
}

void AudioOutput::SetMute(bool value) {
    if (mute != value) {
        mute = value;
        ApplyLevel();
    }
}

void AudioOutput::ApplyLevel() {
    Audio::SetVolume(main_, volume, mute);
    for (AudioVoice voice : extras_) {
        Audio::SetVolume(voice, volume, mute);
    }
}

void AudioOutput::OnCreate() {
    // A sound manager's hits overlap by the dozen in a crowded fight; the list grows no further than the
    // sounds a backend plays at once.
    extras_.reserve(AudioBackend::MostVoices);
    if (playOnCreate) {
        Play();
    }
}

void AudioOutput::OnDisable() {
    Stop();
}

} // namespace Engine
