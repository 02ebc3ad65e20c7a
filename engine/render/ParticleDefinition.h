#pragma once

#include "engine/core/Color.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace Engine {

// A value picked at random between two bounds for each particle; data gives a number or [min, max].
struct ParticleRange {
    float min = 0.0f;
    float max = 0.0f;

    float At(float t) const { return min + (max - min) * t; }
};

struct ParticleColorKey {
    float time = 0.0f;
    Color color;
};

// What one kind of effect emits and how its particles move and look. The keys of the data are the
// field names (see assets/particles/README.md). Times are seconds of game time.
struct ParticleDefinition {
    std::string sprite = "SoftDot";
    // One emission cycle; a looping effect starts the next one when it ends.
    float duration = 1.0f;
    bool loop = false;
    bool playOnAwake = true;
    // Particles emitted at the start of each cycle, and per second during it.
    int burst = 12;
    float rate = 0.0f;
    // Never more than ParticleSystem::MaxParticles, whatever the data says.
    int maxParticles = 512;
    ParticleRange lifetime{0.5f, 1.0f};
    ParticleRange speed{1.0f, 3.0f};
    // In the object's space, so a turned effect sprays where it is turned.
    Vector2 direction{0.0f, 1.0f};
    // Full width in degrees of the cone around the direction.
    float spread = 360.0f;
    // Particles start anywhere within this distance of the object.
    float radius = 0.0f;
    Vector2 gravity;
    // Share of the speed lost per second.
    float drag = 0.0f;
    // Uniform scale of the sprite's own size; one random pick serves both, so a big particle stays big.
    ParticleRange startSize{0.2f, 0.3f};
    ParticleRange endSize{0.0f, 0.0f};
    // Over each particle's life from 0 to 1, in order of time.
    std::vector<ParticleColorKey> colors{{0.0f, {1.0f, 1.0f, 1.0f, 1.0f}}, {1.0f, {1.0f, 1.0f, 1.0f, 0.0f}}};
    // Turns the sprite's x axis along the particle's velocity (sparks).
    bool alignToVelocity = false;
    // World-space particles stay where they were emitted; local ones move with the object.
    bool worldSpace = true;

    Color ColorAt(float lifeFraction) const;
};

// Throws DataError naming the reader's file, the JSON path and what was expected.
ParticleDefinition ReadParticleDefinition(const nlohmann::json& value, FieldReader& reader);

// An effect written out in scene data as a component field.
template <> struct FieldCodec<ParticleDefinition> {
    static void Read(ParticleDefinition& target, const nlohmann::json& value, FieldReader& reader) {
        target = ReadParticleDefinition(value, reader);
    }
    static ParticleDefinition Copy(const ParticleDefinition& value, const CloneMap&) { return value; }
};

} // namespace Engine
