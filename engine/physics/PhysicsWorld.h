#pragma once

#include "engine/core/Math.h"
#include "engine/physics/RayCastHit.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class b2World;
class b2Body;

namespace Engine {

struct Time;
class Collider;
class ContactTracker;
class CollisionFilter;
class DestructionListener;

// What the run's steps did, for the report: the fastest a body left a step (before any speed cap held it
// back), and the most fixture contacts touching at once.
struct PhysicsStats {
    float maxBodySpeed = 0.0f;
    size_t contactsPeak = 0;
};

// The running game's physics world. Components reach it through the runtime; it must outlive the
// scene, whose removals still destroy bodies in it.
class PhysicsWorld {
public:
    // Box2D's solver passes per step; the benchmark's bare world uses the same.
    static constexpr int VelocityIterations = 10;
    static constexpr int PositionIterations = 3;

    explicit PhysicsWorld(Time& time);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

    // A new world in place of an empty one, so a scene's fight never depends on what the scenes before it
    // left in Box2D's tree, pools and lists. False (nothing done) while a body or joint is still in it.
    bool StartAfresh();

    // Wakes every body: one that fell asleep without gravity would otherwise float on.
    void SetGravity(Vector2 gravity);
    Vector2 Gravity() const;

    // One fixed step; afterwards every body keeps its previous and new pose for interpolation.
    void Step(float stepTime);
    // Delivers the contacts of the last step; Box2D forbids changing the world inside its callbacks.
    void DispatchContacts();
    // After a frame's steps: every moving body works out the pose it is seen at this frame once, for all who
    // ask (limb lines, the camera, the bars); a body moved since works it out again. Released before the
    // next step, whose code sees the bodies themselves.
    void HoldFramePoses();
    void ReleaseFramePoses();

    // Ignoring ends a contact the two already have; undoing it lets the contact begin again.
    void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
    bool IsIgnoring(const Collider* a, const Collider* b) const;

    // Triggers are never hit; mask selects the collider categories that count.
    std::optional<RayCastHit> RayCast(Vector2 origin, Vector2 direction, float distance,
                                      int mask = 0xFFFF) const;
    // Every collider on the ray once, nearest first.
    std::vector<RayCastHit> RayCastAll(Vector2 origin, Vector2 direction, float distance,
                                       int mask = 0xFFFF) const;
    // The same into the caller's list: a ray every step then allocates nothing once the list has grown.
    void RayCastAll(Vector2 origin, Vector2 direction, float distance, std::vector<RayCastHit>& hits,
                    int mask = 0xFFFF) const;

    // Mixes the exact bits of every body's pose, in creation order: equal only for identical runs.
    uint64_t PoseHash() const;
    // Bodies made by components; the world's own ground body is not counted.
    size_t BodyCount() const;
    // Fixture contacts touching now.
    size_t TouchingContacts() const;
    PhysicsStats Stats() const;
    void ResetStats();

    // A collision group of its own for the parts of one fighter, which then never collide with each other.
    // Box2D has 32767 of them; after that they are handed out again from the first.
    int NewCollisionGroup();

    Time& GetTime() const { return time_; }

    // For the physics components only.
    b2World& World() { return *world_; }
    b2Body& Ground() { return *ground_; }
    void ForgetCollider(const Collider* collider);

private:
    // Contacts Box2D may hold per body at once: about four in the busiest fight measured (12 fighters in
    // one arena), twice that for room.
    static constexpr size_t ContactsPerBody = 8;

    void MakeWorld();
    // Room for the contacts of the bodies there are now, taken once more bodies than ever exist.
    void ReserveContacts();

    Time& time_;
    std::unique_ptr<ContactTracker> contacts_;
    std::unique_ptr<CollisionFilter> filter_;
    std::unique_ptr<DestructionListener> destruction_;
    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;
    float maxBodySpeed_ = 0.0f;
    int lastGroup_ = 0;
    size_t contactsReservedFor_ = 0;
    bool posesHeld_ = false;
};

} // namespace Engine
