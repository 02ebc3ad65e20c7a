#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <string>

namespace Engine {
class RigidBody;
class SceneObject;
} // namespace Engine

namespace Game {

class Camera2DFollow;

// A level hazard such as a barrel that blows up when a living player's body touches it during the fight:
// it hurts every body part of a living fighter near it, throws the loose limbs of dead ones away, shows its
// effect, plays its sound and is gone.
class Explosive : public Engine::Component {
public:
    // Body parts this close are reached by the blast, whatever explosionRadius says.
    static constexpr float BlastRange = 4.0f;
    // What the blast does to each part of a living fighter within range.
    static constexpr float BlastDamage = 25.0f;
    // Effects are drawn just in front of what they come from.
    static constexpr float EffectDepth = -0.1f;
    static constexpr float ExplosionLifetime = 1.0f;
    static constexpr float BloodLifetime = 2.0f;

    // The push at the centre on a dead fighter's limb; it falls off to nothing at explosionRadius.
    float explosionPower = 10.0f;
    float explosionRadius = 2.0f;
    // Its orientation is used for the explosion too.
    Engine::Handle<Engine::SceneObject> bloodParticlesTemplate;
    Engine::Handle<Engine::SceneObject> explosionTemplate;
    // Bodies with this tag are left alone.
    std::string rootTag;
    Engine::Vector2 hitPoint;
    Engine::Handle<Camera2DFollow> cam_script;
    // The body that touched the explosive last.
    Engine::Handle<Engine::SceneObject> coll_tform;

    void Explode(Engine::Vector2 center, float radius);
    // A force for one physics step, away from expPosition, from expForce at the centre to nothing at
    // expRadius.
    static void AddExplosionForce(Engine::RigidBody& body, float expForce, Engine::Vector2 expPosition,
                                  float expRadius);

    void OnFirstFrame() override;
    void OnContactBegin(const Engine::Contact& contact) override;

private:
    bool IsSetOffBy(Engine::SceneObject& other) const;
    void Blast(Engine::RigidBody& part, Engine::Vector2 center, float radius);
    void SprayBlood(const Engine::SceneObject& part);
    void ShowExplosion();
};

} // namespace Game
