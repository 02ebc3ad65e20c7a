/*
 * Runs one effect, from its definition to quads on the screen. OnFrame passes its time step to
 * Simulate, which ages the particles already out, drops the dead ones and then emits new ones;
 * Draw only reads the resulting list. Play, Stop and EmitFor steer emission through shared state:
 * whether it plays, whether a burst is due, the time in the cycle and the fraction of a particle
 * still owed. The world-space flag decides whether the object's pose is applied at birth or at
 * drawing.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/SceneObject.h"
#include "engine/maths/PortableMath.h"
#include "engine/platform/Random.h"
#include "engine/render/ParticleLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

float DirectionDegrees(Vector2 direction) {
    // A zero direction has no angle, so it counts as straight up.
    return direction.SquaredLength() > 0.0f ? Atan2(direction.y, direction.x) * RadToDeg : 90.0f;
}

} // namespace

void ParticleSystem::OnCreate() {
    if (effect.empty()) {
        return;
    }
    if (const ParticleDefinition* named = ParticleLibrary::Find(effect)) {
        definition = *named;
    }
    // The room for every particle when the system is made, not at its first burst in a fight.
    particles_.reserve(static_cast<size_t>(std::clamp(definition.maxParticles, 0, MaxParticles)));
}

void ParticleSystem::OnEnable() {
    if (definition.playOnAwake) {
        Play();
    }
}

void ParticleSystem::OnDisable() {
    Stop();
    particles_.clear();
}

void ParticleSystem::OnFrame(float deltaTime) {
    Simulate(deltaTime);
}

// Particles already out are kept; only the emission state starts over.
void ParticleSystem::Play() {
    playing_ = true;
    burstDue_ = true;
    cycleTime_ = 0.0f;
    pendingEmission_ = 0.0f;
}

void ParticleSystem::Stop() {
    playing_ = false;
    burstDue_ = false;
}

void ParticleSystem::Simulate(float deltaTime) {
    // Ageing comes first, so particles emitted in this step are first drawn at age 0, where they
    // were born.
    Age(deltaTime);
    if (playing_) {
        EmitFor(deltaTime);
    }
}

void ParticleSystem::Age(float deltaTime) {
    if (deltaTime <= 0.0f) {
        return;
    }
    // Dividing keeps the factor above zero however long the step: drag 2 over 0.5 s keeps 1 / (1 +
    // 1) = half the speed, where subtracting could turn it round.
    const float keep = 1.0f / (1.0f + definition.drag * deltaTime);
    for (Particle& particle : particles_) {
        particle.age += deltaTime;
        particle.velocity = (particle.velocity + definition.gravity * deltaTime) * keep;
        particle.position += particle.velocity * deltaTime;
    }
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleSystem::EmitFor(float deltaTime) {
    if (burstDue_) {
        burstDue_ = false;
        Emit(definition.burst);
    }
    // The lower bound keeps fmod below from dividing by zero.
    const float duration = std::max(definition.duration, 0.001f);
    // A one-shot effect emits only for what is left of its cycle: at 0.9 s of 1 s, a step of 0.25
    // s counts as 0.1 s.
    const float emitting = definition.loop ? deltaTime : std::clamp(duration - cycleTime_, 0.0f, deltaTime);
    pendingEmission_ += definition.rate * emitting;
    // Only whole particles leave and the fraction is carried over: rate 30 over 0.05 s owes 1.5,
    // so one leaves now and two in the next such step.
    const float whole = std::floor(pendingEmission_);
    pendingEmission_ -= whole;
    // Limited while still a float, since casting a value beyond int's range is undefined.
    Emit(static_cast<int>(std::min(whole, static_cast<float>(MaxParticles))));
    cycleTime_ += deltaTime;
    if (cycleTime_ < duration) {
        return;
    }
    if (definition.loop) {
        // Keeps the overshoot so cycles do not drift. A step across several cycles still leaves
        // just one burst due, for the next step.
        cycleTime_ = std::fmod(cycleTime_, duration);
        burstDue_ = true;
    } else {
        playing_ = false;
    }
}

void ParticleSystem::Emit(int count) {
    const int limit = std::clamp(definition.maxParticles, 0, MaxParticles);
    // All the room at once: a copy reused for the next splash then keeps it.
    if (particles_.capacity() < static_cast<size_t>(limit)) {
        particles_.reserve(static_cast<size_t>(limit));
    }
    // Negative if the limit was lowered below the number already out; the loop then adds nothing.
    const int room = limit - static_cast<int>(particles_.size());
    for (int i = 0; i < std::min(count, room); ++i) {
        particles_.push_back(NewParticle());
    }
}

Pose ParticleSystem::EmitterPose() const {
    return definition.worldSpace ? Object().WorldPose() : Pose{};
}

// The order of the random picks is part of what a seed replays, so moving one changes the effect.
Particle ParticleSystem::NewParticle() const {
    const Pose origin = EmitterPose();
    const float halfSpread = definition.spread * 0.5f;
    const float angle =
        DirectionDegrees(definition.direction) + origin.rotation + Random::Range(-halfSpread, halfSpread);
    const float speed = Random::Range(definition.speed.min, definition.speed.max);
    // The square root spreads starting points evenly over the disc instead of crowding its centre.
    const float distance = definition.radius * std::sqrt(Random::Value());
    const float around = Random::Range(0.0f, 360.0f);
    const float sizePick = Random::Value();
    Particle particle;
    particle.position = origin.position + Vector2::Rotate({distance, 0.0f}, around);
    particle.velocity = Vector2::Rotate({speed, 0.0f}, angle);
    particle.lifetime = Random::Range(definition.lifetime.min, definition.lifetime.max);
    particle.startSize = definition.startSize.At(sizePick);
    particle.endSize = definition.endSize.At(sizePick);
    return particle;
}

void ParticleSystem::Draw(WorldDrawContext& context) const {
    if (particles_.empty()) {
        return;
    }
    const ShapeDefinition* sprite = context.sprites.Definition(definition.sprite);
    const float largest = std::max(definition.startSize.max, definition.endSize.max);
    const float pixelsPerUnit = context.view.PixelsPerUnit();
    const TextureId texture =
        sprite ? context.sprites.Texture(definition.sprite, pixelsPerUnit * largest) : 0;
    // Also covers an unknown sprite, so `sprite` is not null below.
    if (texture == 0) {
        return;
    }
    // The counterpart of EmitterPose: world-space particles took the object's pose at birth, local
    // ones take it here.
    const Pose frame = definition.worldSpace ? Pose{} : Object().WorldPose();
    // The sprite's pivot counts y upwards and DrawQuad's downwards, so 0.25 becomes 0.75.
    const Vector2 pivot{sprite->pivot.x, 1.0f - sprite->pivot.y};
    for (const Particle& particle : particles_) {
        const float life = particle.age / particle.lifetime;
        const float size = particle.startSize + (particle.endSize - particle.startSize) * life;
        const float turn = definition.alignToVelocity ? DirectionDegrees(particle.velocity) : 0.0f;
        const Vector2 position = frame.position + Vector2::Rotate(particle.position, frame.rotation);
        // The angle is negated because DrawQuad turns clockwise.
        context.renderer.DrawQuad(texture, context.view.WorldToScreen(position),
                                  sprite->size * (size * pixelsPerUnit), pivot, -(turn + frame.rotation),
                                  definition.ColorAt(life));
    }
}

} // namespace Engine
