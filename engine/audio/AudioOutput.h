#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace Engine {

// What the audio outputs share: a main clip that Play restarts, volume and mute that reach every sound
// the output has going, and silence when the output is switched off or removed.
class AudioOutput : public Component {
public:
    std::string clip;
    float volume = 1.0f;
    bool mute = false;
    bool playOnCreate = false;

    // Starts the main clip from the beginning, cutting off the one still sounding.
    void Play();
    // Silences the main clip and everything else the output plays.
    void Stop();
    // Whether the main clip sounds (muted counts as sounding).
    bool IsPlaying() const;
    void SetVolume(float value);
    void SetMute(bool value);

    void OnCreate() override;
    void OnDisable() override;

protected:
    // How this kind of output plays a clip.
    virtual AudioPlay MakePlay(const std::string& name) const = 0;
    // Starts a sound besides the main clip; it follows the output's volume and mute until it ends.
    void PlayExtra(AudioPlay play);

private:
    AudioVoice Start(AudioPlay play) const;
    void ApplyLevel();

    AudioVoice main_ = NoVoice;
    std::vector<AudioVoice> extras_;
};

} // namespace Engine
