#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/combat/Armament.h"
#include "game/combat/Tags.h"

#include <string>
#include <vector>

namespace Engine {
class Collider;
class HingeJoint;
class RigidBody;
class SceneObject;
} // namespace Engine

namespace Game {

// A pick-up weapon. Held: a child of the holding arm, hung from it on its hinge, tagged like its holder, its
// dealers armed. Free: a top-level object tagged "Weapon", disarmed, resting only on walls and floors, and
// grabbed again by the free arm of a living fighter that touches it after it has lain a little under a
// second.
class Weapon : public Armament {
public:
    static constexpr const char* FreeTag = Tags::Weapon;
    static constexpr const char* WallTag = Tags::Wall;
    // Lying time a weapon needs before an arm may take it, in seconds of game time.
    static constexpr float GrabDelay = 0.99f;

    bool _Picked = false;
    // Where the weapon sits in the hand, relative to the arm.
    Engine::Vector2 Pos;
    // The hinge point on the weapon.
    Engine::Vector2 Anchor;
    // The weapon has child objects with their own shapes and dealers.
    bool composite = false;
    float droppedTime = 0.0f;
    Engine::Handle<Engine::RigidBody> body;
    Engine::Handle<Engine::SceneObject> tform;
    Engine::Handle<Engine::SceneObject> coll_tform;
    Engine::Handle<Engine::HingeJoint> joint;
    std::vector<Engine::Handle<Engine::Collider>> ignoredColls;
    std::vector<Engine::Handle<Engine::Collider>> colliders;

    // Property picked: writing true only stores it; writing false drops the weapon.
    bool picked() const { return _Picked; }
    void SetPicked(bool picked);

    // The main shape passes through `ignored` until the next grab.
    void IgnoreCollision(Engine::Collider* ignored);

    // The collision shape on the weapon's own object.
    Engine::Collider* MainShape() const;

    // Puts the weapon in that arm's hand at once, as a grab does: tagged like the holder, in the hand's slot
    // when the arm is "L_Arm" or "R_Arm", hung on the hinge and armed. Spawners and boosters use it too.
    void TakeHold(Engine::SceneObject& arm);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame(float deltaTime) override;
    void OnContactBegin(const Engine::Contact& contact) override;

private:
    bool IsEligibleArm(Engine::SceneObject& arm) const;
    void Drop();
    void Grab(Engine::SceneObject& arm);
    // A weapon already in a hand: the holder's limbs pass through it and a composite weapon's parts are
    // armed.
    void SettleInHand();
    // Tags a composite weapon's parts, arms their dealers and keeps them clear of the main shape and the
    // holder.
    void ArmComposite(const std::string& tag);
    void DisarmComposite();
    // Moves the weapon under parent (or to the top level) at its own size, so it is as big in any hand as on
    // the floor and its shapes, made once at that size, still fit its picture.
    void Reparent(Engine::SceneObject* parent);
    void PlaceInHand(Engine::SceneObject& arm);
    void ConnectHinge(Engine::SceneObject& arm);
    // Gathers every shape of the tree the weapon belongs to into colliders and sets whether the main shape
    // passes through them.
    void IgnoreHolderShapes(bool ignore);
    // Every shape passed through while free collides with the weapon again.
    void ForgiveIgnoredShapes();

    Engine::Vector2 ownScale_{1.0f, 1.0f};
};

} // namespace Game
