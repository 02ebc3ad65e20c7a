#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Contact.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace Engine {

class Collider;
class Component;

// Turns Box2D's fixture contacts into contacts between colliders: a capsule's three fixtures on a
// floor are one contact. Events are queued during the step, in the order Box2D reports them, and
// delivered afterwards, when components may change the world freely.
class ContactTracker : public b2ContactListener {
public:
    ContactTracker();

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // Begins and ends of the last step, then stays for every pair touching since an earlier step that a
    // component on either side listens to.
    void Dispatch();

    // Fixture contacts touching now, and the most there were after any step.
    size_t Touching() const { return touching_; }
    size_t TouchingPeak() const { return touchingPeak_; }
    void ResetPeak() { touchingPeak_ = touching_; }
    // A tracker that takes over from another keeps the run's peak.
    void KeepPeak(size_t peak) { touchingPeak_ = std::max(touchingPeak_, peak); }

private:
    enum class Phase { Begin, Stay, End };

    // As the first collider of the pair sees it. Its points are kept in a buffer of the tracker (from
    // `begin`, `count` of them), so a steady fight measures and delivers without allocating.
    struct Sample {
        size_t begin = 0;
        size_t count = 0;
        Vector2 normal;
        Vector2 relativeVelocity;
    };

    struct Event {
        Phase phase;
        Handle<Collider> first;
        Handle<Collider> second;
        Sample sample;
    };

    struct Pair {
        Collider* first = nullptr;
        Collider* second = nullptr;
        // The touching fixture contacts; the pair begins when the first arrives and ends with the last.
        std::vector<b2Contact*> touching;
        uint64_t serial = 0;
        bool beganThisStep = false;
        // Whether a component on either side listens to stays, decided when the pair begins.
        bool heardWhileStaying = false;
    };

    using Key = std::pair<const Collider*, const Collider*>;

    static Key KeyOf(b2Contact& contact);
    static Sample Measure(b2Contact* const* contacts, size_t count, const Collider* first,
                          std::vector<Vector2>* points);
    void Deliver(const Event& event);
    void DeliverTo(Phase phase, Collider& own, const Handle<Collider>& other, const Sample& sample,
                   float facing);
    static bool HeardWhileStaying(const Collider& collider);

    // Keyed by address for lookup only; the serial keeps delivery independent of where objects live.
    using Pairs = std::map<Key, Pair>;
    // Pairs, and room for their events and points, made when the tracker is: more than the busiest arena's
    // fighters touch at once, so a fight makes none of its own.
    static constexpr size_t SparePairs = 512;
    static constexpr size_t TouchingRoom = 2;
    Pairs pairs_;
    std::vector<Pairs::node_type> spare_;
    std::vector<Event> queue_;
    std::vector<Event> delivering_;
    std::vector<std::pair<uint64_t, Key>> staying_;
    // Contact points of the queued events, of the events being delivered, and of the stay being delivered.
    std::vector<Vector2> queuedPoints_;
    std::vector<Vector2> deliveringPoints_;
    std::vector<Vector2> stayPoints_;
    const std::vector<Vector2>* deliveredPoints_ = nullptr;
    // Reused for every delivery: the contact handed to the receivers, and the receivers themselves.
    Contact contact_;
    std::vector<Handle<Component>> receivers_;
    uint64_t nextSerial_ = 0;
    size_t touching_ = 0;
    size_t touchingPeak_ = 0;
};

} // namespace Engine
