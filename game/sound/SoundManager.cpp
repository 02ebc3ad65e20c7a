/*
 * Plays the shared effects through one source in two ways. One-shots leave the source's main clip
 * alone, while PlayMain replaces that clip and starts it from the beginning. Both check CanPlay at
 * the moment of the call, so a change of the Sound flag counts from the next effect on.
 */
#include "game/sound/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Singleton.h"
#include "engine/platform/Random.h"
#include "game/progress/GameData.h"

namespace Game {

Engine::Handle<SoundManager> SoundManager::instance;

SoundManager* SoundManager::Instance() {
    return Engine::Singleton::Locate(instance, "SoundManager");
}

void SoundManager::OnCreate() {
    // Only the instance that KeepFirst accepts gets a source; another one keeps a null handle, and
    // CanPlay then silences it.
    if (Engine::Singleton::KeepFirst(*this)) {
        source = Object().GetComponent<Engine::AudioSource>();
    }
}

bool SoundManager::CanPlay() const {
    return source && GameData::Instance()->Sound;
}

void SoundManager::PlayOneShot(const std::string& clip) {
    if (CanPlay()) {
        source->PlayOneShot(clip);
    }
}

void SoundManager::PlayMain(const std::string& clip) {
    if (CanPlay()) {
        source->clip = clip;
        source->Play();
    }
}

void SoundManager::PlayClick() {
    PlayOneShot(clickSound);
}

// Any of the hit sounds, the last one included.
void SoundManager::PlayHit() {
    // The empty check has to come before the draw, since no index would be valid.
    if (CanPlay() && !hitSounds.empty()) {
        const int index = Engine::Random::Range(0, static_cast<int>(hitSounds.size()));
        source->PlayOneShot(hitSounds[static_cast<size_t>(index)]);
    }
}

void SoundManager::PlayNoDamage() {
    PlayOneShot(noDamageSound);
}

void SoundManager::PlayExplosion() {
    PlayMain(explosionSound);
}

void SoundManager::PlayWin() {
    PlayOneShot(winSound);
}

void SoundManager::PlayFail() {
    PlayOneShot(failSound);
}

void SoundManager::PlayGong() {
    PlayMain(gongSound);
}

} // namespace Game
