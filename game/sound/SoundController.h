#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace Engine {
class AudioSource;
class RigidBody;
} // namespace Engine

namespace Game {

// The sounds of one level object: a knock when something hits it, a scrape while it rubs, an idle loop
// and an activation sound, all on the object's own output. Silent while the record's Sound flag is off
// and while the level is paused.
class SoundController : public Engine::Component {
public:
    std::string idleSound;
    std::string hitSound;
    std::string frictionSound;
    std::string activationSound;
    float hitVelocity = 1.0f;
    bool randomPitch = true;
    Engine::Handle<Engine::AudioSource> audioComponent;
    Engine::Handle<Engine::RigidBody> body;
    bool idleEnabled = true;

    // Turning faster than this (degrees per second, either way) makes contact sounds too.
    static constexpr float SpinForSound = 20.0f;

    void Activate();

    void OnFirstFrame() override;
    void OnFrame(float deltaTime) override;
    void OnContactBegin(const Engine::Contact& contact) override;
    void OnContactStay(const Engine::Contact& contact) override;

private:
    void PlayContactSound(const std::string& clip);
    bool MovesForSound() const;
    bool ShouldBeMuted() const;
};

} // namespace Game
