#include "game/weapons/Weapon.h"

#include "engine/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/combat/Combatant.h"
#include "game/combat/DamageDealer.h"
#include "game/weapons/WeaponReport.h"

#include <algorithm>

namespace Game {

using Engine::Collider;
using Engine::SceneObject;
using Engine::Vector2;

namespace {

Engine::PhysicsWorld& World() {
    return Engine::Runtime::Current().Physics();
}

std::vector<SceneObject*> TreeOf(SceneObject& root) {
    std::vector<SceneObject*> objects{&root};
    for (size_t i = 0; i < objects.size(); ++i) {
        objects.insert(objects.end(), objects[i]->Children().begin(), objects[i]->Children().end());
    }
    return objects;
}

void SetDealerActive(const SceneObject& object, bool active) {
    if (DamageDealer* dealer = object.GetComponent<DamageDealer>()) {
        dealer->active = active;
    }
}

} // namespace

void Weapon::SetPicked(bool picked) {
    if (picked) {
        _Picked = true;
        return;
    }
    if (_Picked) {
        WeaponReport::CountDrop();
    }
    Drop();
}

Collider* Weapon::MainShape() const {
    return Object().GetComponent<Collider>();
}

void Weapon::IgnoreCollision(Collider* ignored) {
    if (!ignored) {
        return;
    }
    if (std::find(ignoredColls.begin(), ignoredColls.end(), ignored) == ignoredColls.end()) {
        ignoredColls.emplace_back(ignored);
    }
    World().IgnoreCollision(MainShape(), ignored);
}

// Found at creation rather than on the first frame, so a weapon can be put in a hand as soon as it exists.
void Weapon::OnCreate() {
    ownScale_ = Object().LossyScale();
    tform = &Object();
    body = Object().GetComponent<Engine::RigidBody>();
    joint = Object().GetComponent<Engine::HingeJoint>();
}

void Weapon::OnFirstFrame() {
    ignoredColls.clear();
    _Picked = true;
    WeaponReport::Open();
    // A weapon that starts in a hand settles in it like a grabbed one.
    if (Object().Parent()) {
        SettleInHand();
    }
}

void Weapon::OnFrame(float deltaTime) {
    droppedTime = _Picked ? 0.0f : droppedTime + deltaTime;
}

void Weapon::OnContactBegin(const Engine::Contact& contact) {
    SceneObject* other = contact.otherObject.Get();
    if (!other) {
        return;
    }
    coll_tform = other;
    if (_Picked || other->CompareTag(WallTag)) {
        return;
    }
    if (IsEligibleArm(*other)) {
        // Too early, or a dead hand: the weapon keeps colliding with this arm and may be taken on a later
        // touch.
        if (droppedTime > GrabDelay && !other->Root()->GetComponent<Combatant>()->Dead) {
            Grab(*other);
        }
        return;
    }
    IgnoreCollision(contact.otherCollider.Get());
}

bool Weapon::IsEligibleArm(SceneObject& arm) const {
    return arm.Name().find(Combatant::ArmMark) != std::string::npos &&
           !arm.GetComponentInChildren<Weapon>() && Object().Tag() != arm.Tag() &&
           arm.Root()->GetComponent<Combatant>();
}

void Weapon::Drop() {
    _Picked = false;
    SetDealerActive(Object(), false);
    // While it still hangs in the arm this is the holder's whole tree; after a death only the weapon's own.
    IgnoreHolderShapes(false);
    if (composite) {
        DisarmComposite();
    }
    if (Engine::HingeJoint* hinge = joint.Get()) {
        // Switched off first: with no body to hold on to, a live hinge would pin the weapon to the world.
        hinge->SetEnabled(false);
        hinge->SetConnectedBody(nullptr);
    }
    Reparent(nullptr);
    Object().SetTag(FreeTag);
}

void Weapon::Grab(SceneObject& arm) {
    TakeHold(arm);
    WeaponReport::CountGrab();
}

void Weapon::TakeHold(SceneObject& arm) {
    const std::string tag = arm.Tag();
    Object().SetTag(tag);
    _Picked = true;
    if (Combatant* holder = arm.GetComponentInParent<Combatant>()) {
        holder->PickUp(this, arm);
    }
    Reparent(&arm);
    if (composite) {
        ArmComposite(tag);
    }
    ForgiveIgnoredShapes();
    PlaceInHand(arm);
    ConnectHinge(arm);
    IgnoreHolderShapes(true);
    SetDealerActive(Object(), true);
}

void Weapon::SettleInHand() {
    if (composite) {
        ArmComposite(Object().Tag());
    }
    IgnoreHolderShapes(true);
}

void Weapon::ArmComposite(const std::string& tag) {
    Collider* main = MainShape();
    const std::vector<Collider*> holderShapes = Object().Root()->GetComponentsInChildren<Collider>();
    for (SceneObject* part : TreeOf(Object())) {
        part->SetTag(tag);
        SetDealerActive(*part, true);
        if (Collider* shape = part->GetComponent<Collider>()) {
            World().IgnoreCollision(shape, main);
            for (Collider* limb : holderShapes) {
                World().IgnoreCollision(limb, shape);
            }
        }
    }
}

void Weapon::DisarmComposite() {
    Collider* main = MainShape();
    for (SceneObject* part : TreeOf(Object())) {
        part->SetTag(FreeTag);
        SetDealerActive(*part, false);
        if (Collider* shape = part->GetComponent<Collider>()) {
            World().IgnoreCollision(shape, main);
        }
    }
}

void Weapon::Reparent(SceneObject* parent) {
    Object().SetParent(parent, true);
    const Vector2 parentScale = parent ? parent->LossyScale() : Vector2{1.0f, 1.0f};
    if (parentScale.x != 0.0f && parentScale.y != 0.0f) {
        Object().SetLocalScale({ownScale_.x / parentScale.x, ownScale_.y / parentScale.y});
    }
}

// The weapon is set down with its hinge point on the arm's pin, turned like the arm and moving with it, and
// without the slide from where it lay: the hinge then takes hold with nothing to pull straight. With a
// template whose Pos is the negated Anchor this is the pose a spawner puts a weapon in.
void Weapon::PlaceInHand(SceneObject& arm) {
    const Engine::Pose armPose = arm.WorldPose();
    const Vector2 scale = Object().LossyScale();
    const Vector2 anchor = Vector2::Rotate({Anchor.x * scale.x, Anchor.y * scale.y}, armPose.rotation);
    Object().SetWorldPose({armPose.position - anchor, armPose.rotation});
    const Engine::RigidBody* armBody = arm.GetComponentInParent<Engine::RigidBody>();
    if (!armBody) {
        return;
    }
    for (Engine::RigidBody* part : Object().GetComponentsInChildren<Engine::RigidBody>()) {
        part->SetVelocity(armBody->Velocity());
        part->SetAngularVelocity(armBody->AngularVelocity());
    }
}

void Weapon::ConnectHinge(SceneObject& arm) {
    Engine::HingeJoint* hinge = joint.Get();
    if (!hinge) {
        return;
    }
    hinge->anchor = Anchor;
    hinge->autoConfigureConnectedAnchor = false;
    hinge->connectedAnchor = {};
    hinge->SetConnectedBody(arm.GetComponentInParent<Engine::RigidBody>());
    hinge->SetEnabled(true);
}

void Weapon::IgnoreHolderShapes(bool ignore) {
    Collider* main = MainShape();
    colliders.clear();
    for (Collider* shape : Object().Root()->GetComponentsInChildren<Collider>()) {
        colliders.emplace_back(shape);
        World().IgnoreCollision(shape, main, ignore);
    }
}

void Weapon::ForgiveIgnoredShapes() {
    for (const Engine::Handle<Collider>& shape : ignoredColls) {
        World().IgnoreCollision(MainShape(), shape.Get(), false);
    }
    ignoredColls.clear();
}

} // namespace Game
