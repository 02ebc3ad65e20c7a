/*
 * Connects the game's sounds in one registration call: it gives HitFeedback the effects it
 * triggers, has lasting contacts reported to SoundController, and describes the sound components
 * so that scene data can set their fields and call their operations by name.
 */
#include "game/sound/SoundComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/ContactStay.h"
#include "game/combat/HitFeedback.h"
#include "game/sound/MusicManager.h"
#include "game/sound/SoundController.h"
#include "game/sound/SoundManager.h"

namespace Game {

void RegisterSoundComponents(Engine::ComponentRegistry& registry) {
    // The manager is looked up at each hit and not captured, so none has to exist at registration
    // and one that replaces it later is found.
    HitFeedback::hitSound = [] { SoundManager::Instance()->PlayHit(); };
    HitFeedback::blockSound = [] { SoundManager::Instance()->PlayNoDamage(); };
    // The strings are what scene data refers to: a member can be renamed freely as long as its
    // string stays the same.
    registry.Describe<SoundManager>("SoundManager")
        .Field("failSound", &SoundManager::failSound)
        .Field("winSound", &SoundManager::winSound)
        .Field("hitSounds", &SoundManager::hitSounds)
        .Field("clickSound", &SoundManager::clickSound)
        .Field("gongSound", &SoundManager::gongSound)
        .Field("noDamageSound", &SoundManager::noDamageSound)
        .Field("explosionSound", &SoundManager::explosionSound)
        .Operation("PlayClick", &SoundManager::PlayClick)
        .Operation("PlayHit", &SoundManager::PlayHit)
        .Operation("PlayNoDamage", &SoundManager::PlayNoDamage)
        .Operation("PlayExplosion", &SoundManager::PlayExplosion)
        .Operation("PlayWin", &SoundManager::PlayWin)
        .Operation("PlayFail", &SoundManager::PlayFail)
        .Operation("PlayGong", &SoundManager::PlayGong);
    // Its friction sound is the one thing that hears a contact while it lasts.
    Engine::ListenToContactStay<SoundController>();
    // The audioComponent and body handles are not described, so scene data cannot fill them
    // through this description.
    registry.Describe<SoundController>("SoundController")
        .Field("idleSound", &SoundController::idleSound)
        .Field("hitSound", &SoundController::hitSound)
        .Field("frictionSound", &SoundController::frictionSound)
        .Field("activationSound", &SoundController::activationSound)
        .Field("hitVelocity", &SoundController::hitVelocity)
        .Field("randomPitch", &SoundController::randomPitch)
        .Field("idleEnabled", &SoundController::idleEnabled)
        .Operation("Activate", &SoundController::Activate);
    // PlayAudio starts the track that curClip selects in musicClip, so the two fields belong
    // together.
    registry.Describe<MusicManager>("MusicManager")
        .Field("musicClip", &MusicManager::musicClip)
        .Field("curClip", &MusicManager::curClip)
        .Operation("SetVolume", &MusicManager::SetVolume)
        .Operation("PlayAudio", &MusicManager::PlayAudio);
}

} // namespace Game
