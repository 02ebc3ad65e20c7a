/*
 * Builds a play request of kind Music for the named track.
 */
#include "engine/audio/MusicSource.h"

namespace Engine {

AudioPlay MusicSource::MakePlay(const std::string& name) const {
    AudioPlay play;
    play.clip = name;
    play.kind = AudioKind::Music;
    return play;
}

} // namespace Engine
