#include "game/hazards/Explosive.h"

#include "engine/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Haptics.h"
#include "engine/physics/Contact.h"
#include "engine/physics/RigidBody.h"
#include "game/camera/Camera2DFollow.h"
#include "game/combat/DamageReceiver.h"
#include "game/combat/Tags.h"
#include "game/fighter/StickMan.h"
#include "game/fighter/StickPart.h"
#include "game/hazards/HazardReport.h"
#include "game/hud/CameraShake.h"
#include "game/hud/ImpactFlash.h"
#include "game/level/LevelManager.h"
#include "game/progress/GameData.h"
#include "game/sound/SoundManager.h"

namespace Game {

using Engine::RigidBody;
using Engine::SceneObject;
using Engine::Vector2;

namespace {

const StickMan* FighterOf(SceneObject& part) {
    return part.Root()->GetComponent<StickMan>();
}

float WorldZ(const SceneObject* object) {
    float z = 0.0f;
    for (; object; object = object->Parent()) {
        z += object->Z();
    }
    return z;
}

// A copy of the effect at the point, turned like `turn`, drawn just in front of `depthOf`, removed later.
void SpawnEffect(const SceneObject& effect, Vector2 point, const SceneObject& turn,
                 const SceneObject& depthOf, SceneObject* parent, float lifetime) {
    SceneObject* copy = Engine::Runtime::Current().Instantiate(effect, parent);
    copy->SetPosition(point);
    copy->SetRotation(turn.Rotation());
    copy->SetZ(WorldZ(&depthOf) + Explosive::EffectDepth - WorldZ(parent));
    copy->GetScene()->Remove(copy, lifetime);
}

} // namespace

void Explosive::OnFirstFrame() {
    cam_script = Camera2DFollow::Find();
    HazardReport::Open();
}

void Explosive::OnContactBegin(const Engine::Contact& contact) {
    const LevelManager* level = LevelManager::Instance();
    // Several parts may touch in one step; the explosive goes off once.
    if (!level || !level->Active || GetScene().IsRemovalPending(&Object())) {
        return;
    }
    hitPoint = contact.points.empty() ? Object().Position() : contact.points.front();
    coll_tform = contact.otherObject;
    if (contact.otherObject && IsSetOffBy(*contact.otherObject)) {
        Explode(Object().Position(), explosionRadius);
    }
}

bool Explosive::IsSetOffBy(SceneObject& other) const {
    const StickMan* fighter = FighterOf(other);
    return other.CompareTag(Tags::Player) && fighter && !fighter->Dead;
}

void Explosive::Explode(Vector2 center, float radius) {
    ShowExplosion();
    SoundManager::Instance()->PlayExplosion();
    // A blast shakes and flashes like the heaviest blow.
    CameraShake::Kick(1.0f);
    ImpactFlash::Flash(1.0f);
    if (GameData::Instance()->haptics) {
        Engine::Haptics::Pulse(1.0f);
    }
    const Vector2 position = Object().Position();
    for (RigidBody* body : GetScene().FindAll<RigidBody>()) {
        const SceneObject& part = body->Object();
        if (!body->IsActiveAndEnabled() || Vector2::Distance(body->Position(), position) >= BlastRange ||
            part.CompareTag(rootTag) || !part.GetComponent<StickPart>()) {
            continue;
        }
        Blast(*body, center, radius);
    }
    if (Camera2DFollow* camera = cam_script.Get()) {
        camera->hitPosition = hitPoint;
    }
    HazardReport::CountExplosion();
    GetScene().Remove(&Object());
}

// The dead test is made part by part, so a fighter the blast has just killed has its remaining parts
// thrown instead of hurt.
void Explosive::Blast(RigidBody& part, Vector2 center, float radius) {
    SprayBlood(part.Object());
    const StickMan* fighter = FighterOf(part.Object());
    if (fighter && fighter->Dead) {
        part.SetKinematic(false);
        AddExplosionForce(part, explosionPower, center, radius);
    } else if (auto* receiver = part.Object().GetComponent<DamageReceiver>()) {
        receiver->ReceiveDamage(BlastDamage);
    }
}

void Explosive::AddExplosionForce(RigidBody& body, float expForce, Vector2 expPosition, float expRadius) {
    const Vector2 away = body.Position() - expPosition;
    // A radius of zero or less reaches nothing rather than dividing by it.
    const float weight = expRadius > 0.0f ? 1.0f - away.Length() / expRadius : 0.0f;
    if (weight > 0.0f) {
        body.AddForce(away.Normalized() * (expForce * weight), Engine::ForceMode::Force);
    }
}

// Every spray rides on the body that set the explosive off.
void Explosive::SprayBlood(const SceneObject& part) {
    if (bloodParticlesTemplate) {
        SpawnEffect(*bloodParticlesTemplate, part.Position(), *bloodParticlesTemplate, part, coll_tform.Get(),
                    BloodLifetime);
    }
}

void Explosive::ShowExplosion() {
    if (explosionTemplate) {
        const SceneObject& turn = bloodParticlesTemplate ? *bloodParticlesTemplate : *explosionTemplate;
        SpawnEffect(*explosionTemplate, Object().Position(), turn, Object(), nullptr, ExplosionLifetime);
    }
}

} // namespace Game
