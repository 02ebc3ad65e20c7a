/*
 * Builds play requests from the source's loop and pitch; a one-shot uses the same request but
 * replaces its kind, so loop does not affect it.
 */
#include "engine/audio/AudioSource.h"

#include <utility>

namespace Engine {

void AudioSource::PlayOneShot(const std::string& oneShot) {
    AudioPlay play = MakePlay(oneShot);
    play.kind = AudioKind::OneShot;
    PlayExtra(std::move(play));
}

AudioPlay AudioSource::MakePlay(const std::string& name) const {
    AudioPlay play;
    play.clip = name;
    play.kind = loop ? AudioKind::Loop : AudioKind::Main;
    play.pitch = pitch;
    return play;
}

} // namespace Engine
