/*
 * Keeps a capped history of requests and a list of voices with the time at which each would end.
 * Play works out that time from the clip's length, its pitch and the clock, and later queries just
 * compare it with the clock, so no update call is needed. Ended voices stay in the list until the
 * next Play sweeps them out, which is why queries test the time as well as the id.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include "engine/Runtime.h"
#include "engine/audio/AudioBuffer.h"

#include <algorithm>
#include <limits>

namespace Engine {

RecordingAudioBackend::RecordingAudioBackend(AudioCatalog catalog, Clock clock)
    : catalog_(std::move(catalog)), clock_(std::move(clock)) {
    voices_.reserve(VoiceRoom);
}

// Without a current runtime the time stands at 0, so a clip of positive length does not end by
// itself.
double RecordingAudioBackend::RuntimeRealTime() {
    return Runtime::HasCurrent() ? Runtime::Current().GetTime().realTime : 0.0;
}

AudioVoice RecordingAudioBackend::Play(const AudioPlay& play) {
    // One music track at a time, as on the device: a new one replaces the old.
    std::erase_if(voices_, [this, &play](const Voice& voice) {
        return !Sounding(voice) || (play.kind == AudioKind::Music && voice.play.kind == AudioKind::Music);
    });
    // The space for the history is taken once, at the first sound, and the cap below keeps it from
    // growing.
    if (played_.capacity() == 0) {
        played_.reserve(MaxRecorded);
    }
    // Recording comes before the room check, so a dropped sound still appears in the history.
    if (played_.size() < MaxRecorded) {
        played_.push_back(play);
    }
    // Music is exempt, so a crowd of effects cannot keep a track from starting.
    if (voices_.size() >= VoiceRoom && play.kind != AudioKind::Music) {
        return NoVoice;
    }
    const bool endless = play.kind == AudioKind::Loop || play.kind == AudioKind::Music;
    const float pitch = std::clamp(play.pitch, AudioBuffer::MinPitch, AudioBuffer::MaxPitch);
    // Pitch changes the playing time too: a 3 second clip at pitch 1.5 lasts 2 seconds.
    const double seconds =
        endless ? std::numeric_limits<double>::infinity() : catalog_.ClipSeconds(play.clip) / pitch;
    voices_.push_back({++lastVoice_, play, clock_() + seconds});
    return lastVoice_;
}

void RecordingAudioBackend::Stop(AudioVoice voice) {
    std::erase_if(voices_, [voice](const Voice& candidate) { return candidate.id == voice; });
}

bool RecordingAudioBackend::IsPlaying(AudioVoice voice) const {
    const Voice* found = Find(voice);
    return found && Sounding(*found);
}

void RecordingAudioBackend::SetVolume(AudioVoice voice, float volume, bool muted) {
    if (Voice* found = Find(voice)) {
        found->play.volume = volume;
        found->play.muted = muted;
    }
}

std::vector<std::string> RecordingAudioBackend::PlayedNames() const {
    std::vector<std::string> names;
    names.reserve(played_.size());
    for (const AudioPlay& play : played_) {
        names.push_back(play.clip);
    }
    return names;
}

std::vector<AudioPlay> RecordingAudioBackend::Playing() const {
    std::vector<AudioPlay> playing;
    for (const Voice& voice : voices_) {
        if (Sounding(voice)) {
            playing.push_back(voice.play);
        }
    }
    return playing;
}

// The end time itself counts as over, and an infinite end time is never reached.
bool RecordingAudioBackend::Sounding(const Voice& voice) const {
    return clock_() < voice.endTime;
}

// The pointer leads into voices_, so it must not be kept across a Play or Stop.
RecordingAudioBackend::Voice* RecordingAudioBackend::Find(AudioVoice voice) {
    auto found = std::find_if(voices_.begin(), voices_.end(),
                              [voice](const Voice& candidate) { return candidate.id == voice; });
    return found != voices_.end() ? &*found : nullptr;
}

const RecordingAudioBackend::Voice* RecordingAudioBackend::Find(AudioVoice voice) const {
    return const_cast<RecordingAudioBackend*>(this)->Find(voice);
}

} // namespace Engine
