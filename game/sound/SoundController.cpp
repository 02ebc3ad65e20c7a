/*
 * Plays an object's idle, contact and activation sounds through one audio source, so they share
 * its clip, loop flag and mute state. OnFirstFrame looks up the source and the body. Contact
 * events and Activate then put their clip on the source, while OnFrame brings the idle loop back
 * once the source falls quiet and settles the mute state.
 */
#include "game/sound/SoundController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/level/LevelManager.h"
#include "game/progress/GameData.h"

#include <cmath>

namespace Game {

namespace {

bool SoundOn() {
    return GameData::Instance()->Sound;
}

} // namespace

void SoundController::OnFirstFrame() {
    audioComponent = Object().GetComponent<Engine::AudioSource>();
    if (audioComponent && randomPitch) {
        // A random value from 0 to 1 gives a pitch from 0.8 to 1.0; 0.5 gives 0.9.
        audioComponent->pitch = 0.8f + 0.2f * Engine::Random::Value();
    }
    body = Object().GetComponent<Engine::RigidBody>();
    if (!body && (!hitSound.empty() || !frictionSound.empty())) {
        Engine::Log::Warning("SoundController on \"" + Object().Name() +
                             "\" has contact sounds but no RigidBody; it stays silent on contact");
    }
}

// Either kind of motion is enough: with hitVelocity at 1, a body moving at 0.4 but spinning at -25
// still sounds. Without a body the answer is false.
bool SoundController::MovesForSound() const {
    return body &&
           (body->Velocity().Length() > hitVelocity || std::fabs(body->AngularVelocity()) > SpinForSound);
}

void SoundController::PlayContactSound(const std::string& clip) {
    if (clip.empty() || !audioComponent || !SoundOn() || !MovesForSound()) {
        return;
    }
    audioComponent->clip = clip;
    audioComponent->loop = false;
    // Contacts can repeat while they last, so a source that is already playing is not restarted.
    if (!audioComponent->IsPlaying()) {
        audioComponent->Play();
    }
}

void SoundController::OnContactBegin(const Engine::Contact& /*contact*/) {
    PlayContactSound(hitSound);
}

void SoundController::OnContactStay(const Engine::Contact& /*contact*/) {
    PlayContactSound(frictionSound);
}

void SoundController::Activate() {
    if (activationSound.empty() || !audioComponent || !SoundOn()) {
        return;
    }
    // An earlier OnFrame may have left the source muted.
    audioComponent->SetMute(false);
    audioComponent->clip = activationSound;
    audioComponent->loop = false;
    audioComponent->Play();
}

// Muted during a pause and while the idle loop is switched off; heard again as soon as neither holds.
bool SoundController::ShouldBeMuted() const {
    const LevelManager* level = LevelManager::Instance();
    return (level && level->Paused) || (!idleSound.empty() && !idleEnabled);
}

void SoundController::OnFrame(float /*deltaTime*/) {
    if (!audioComponent) {
        return;
    }
    // Returning here also keeps a new idle loop from starting while sound is off.
    if (!SoundOn()) {
        audioComponent->SetMute(true);
        return;
    }
    if (!idleSound.empty() && idleEnabled && !audioComponent->IsPlaying()) {
        audioComponent->clip = idleSound;
        audioComponent->loop = true;
        audioComponent->Play();
    }
    // Decided after the idle start, so a loop begun during a pause is muted in the same frame.
    audioComponent->SetMute(ShouldBeMuted());
}

} // namespace Game
