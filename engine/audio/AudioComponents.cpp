/*
 * Describes the audio outputs to a component registry. The shared fields and the Play and Stop
 * operations are given once, on AudioOutput; the two concrete outputs name it as their base, so
 * AudioSource adds loop and pitch and MusicSource adds nothing.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/MusicSource.h"
#include "engine/core/ComponentRegistry.h"

namespace Engine {

void RegisterAudioComponents(ComponentRegistry& registry) {
    registry.Describe<AudioOutput>("AudioOutput")
        .Field("clip", &AudioOutput::clip)
        .Field("volume", &AudioOutput::volume)
        .Field("mute", &AudioOutput::mute)
        .Field("playOnCreate", &AudioOutput::playOnCreate)
        .Operation("Play", &AudioOutput::Play)
        .Operation("Stop", &AudioOutput::Stop);
    registry.Describe<AudioSource, AudioOutput>("AudioSource")
        .Field("loop", &AudioSource::loop)
        .Field("pitch", &AudioSource::pitch);
    registry.Describe<MusicSource, AudioOutput>("MusicSource");
}

} // namespace Engine
