#pragma once

#include "engine/audio/AudioOutput.h"

namespace Engine {

// The music output: its clip names a track, synthesised while it plays and looping without end.
// One track sounds at a time in the whole game; playing another replaces it.
class MusicSource : public AudioOutput {
protected:
    AudioPlay MakePlay(const std::string& name) const override;
};

} // namespace Engine
