#pragma once

#include "engine/render/ParticleDefinition.h"
#include "engine/render/WorldDrawable.h"

#include <string>
#include <vector>

namespace Engine {

struct Particle {
    // In the world, or in the object's space for an effect that is not in world space.
    Vector2 position;
    Vector2 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float startSize = 0.0f;
    float endSize = 0.0f;
};

// Emits and draws particles as its definition says. It runs on scaled game time, so a pause freezes it
// and slow motion slows it; its random picks come from the seeded source, so a seed replays it.
class ParticleSystem : public WorldDrawable {
public:
    // However the data reads, so a hostile file cannot make an effect that stalls the frame.
    static constexpr int MaxParticles = 512;

    // A file under assets/particles, without ".json"; when it loads, it replaces `definition`.
    std::string effect;
    ParticleDefinition definition;

    // Resolves the named effect once; a broken file is logged and the definition written here stays.
    void OnCreate() override;
    // Each time the effect comes on, it starts afresh if it plays on awake (pooled effects are reused).
    void OnEnable() override;
    // Switched off, it forgets its particles, so a reused effect does not show its last ones.
    void OnDisable() override;
    void OnFrame(float deltaTime) override;

    // Starts a new emission cycle; the burst leaves from where the object is at the next frame step.
    void Play();
    // Ends emission; the particles already out live their lives.
    void Stop();
    bool IsPlaying() const { return playing_; }
    // Emitting or still showing particles.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    const std::vector<Particle>& Particles() const { return particles_; }

    void Simulate(float deltaTime);
    void Draw(WorldDrawContext& context) const override;

private:
    void Age(float deltaTime);
    void EmitFor(float deltaTime);
    void Emit(int count);
    Particle NewParticle() const;
    Pose EmitterPose() const;

    std::vector<Particle> particles_;
    float cycleTime_ = 0.0f;
    float pendingEmission_ = 0.0f;
    bool playing_ = false;
    bool burstDue_ = false;
};

} // namespace Engine
