#pragma once

#include "engine/audio/AudioOutput.h"

#include <string>

namespace Engine {

// The audio output of a scene object: a main clip, once or looping, and one-shots on top of it.
// Pitch plays a clip that many times as fast (and higher); it takes effect with the next sound started.
class AudioSource : public AudioOutput {
public:
    bool loop = false;
    float pitch = 1.0f;

    // Plays the clip over whatever the output is playing, without touching the main clip.
    void PlayOneShot(const std::string& oneShot);

protected:
    AudioPlay MakePlay(const std::string& name) const override;
};

} // namespace Engine
