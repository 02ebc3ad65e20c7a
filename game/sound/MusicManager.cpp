/*
 * Plays one background track per scene, the first clip in the menu and a randomly picked one
 * elsewhere. OnFirstFrame and OnSceneLoaded both fetch the source, set its mute state and then
 * start the clip that curClip points to. Without a MusicSource on the object, all of this does
 * nothing.
 */
#include "game/sound/MusicManager.h"

#include "engine/audio/MusicSource.h"
#include "engine/core/Singleton.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/progress/GameData.h"

#include <string>

namespace Game {

Engine::Handle<MusicManager> MusicManager::instance;

MusicManager* MusicManager::Instance() {
    return Engine::Singleton::Locate(instance, "MusicManager");
}

void MusicManager::OnFirstFrame() {
    // A duplicate goes quietly: it must not cut into the music already playing.
    if (!Engine::Singleton::KeepFirst(*this)) {
        return;
    }
    source = Object().GetComponent<Engine::MusicSource>();
    // The highest index used is LastSceneTrack, so the list needs one entry more than that.
    if (source && musicClip.size() <= LastSceneTrack) {
        Engine::Log::Warning("MusicManager on \"" + Object().Name() + "\" has " +
                             std::to_string(musicClip.size()) + " music tracks of the " +
                             std::to_string(LastSceneTrack + 1) + " it needs; the missing ones stay silent");
    }
    SetVolume();
    PlayAudio();
}

void MusicManager::OnSceneLoaded(int buildIndex) {
    // Fetched here too, so this handler does not depend on OnFirstFrame having run.
    source = Object().GetComponent<Engine::MusicSource>();
    curClip = buildIndex == MenuSceneIndex ? 0 : Engine::Random::Range(FirstSceneTrack, LastSceneTrack + 1);
    SetVolume();
    PlayAudio();
}

void MusicManager::SetVolume() {
    if (source) {
        // Muting does not stop playback: PlayAudio still starts the track.
        source->SetMute(!GameData::Instance()->Music);
    }
}

void MusicManager::PlayAudio() {
    if (!source || curClip < 0 || curClip >= static_cast<int>(musicClip.size())) {
        return;
    }
    source->clip = musicClip[static_cast<size_t>(curClip)];
    source->Play();
}

} // namespace Game
