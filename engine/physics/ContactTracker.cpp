/*
 * Box2D's begin and end callbacks, arriving during the step, are folded into pairs keyed by the
 * two colliders, and a pair's first and last fixture contact become queued events, measured on the
 * spot. Dispatch then swaps the queues out, delivers those events and after them the stays,
 * telling each side of a pair in turn with the normal and velocity turned its way. Events refer to
 * their points by offset, so an event queue and its point buffer must be swapped and cleared
 * together. Pair nodes, lists and buffers are reused to keep a busy step from allocating.
 */
#include "engine/physics/ContactTracker.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/ContactStay.h"
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <functional>

namespace Engine {

namespace {

Collider* ColliderOf(b2Fixture* fixture) {
    return OwnerOf<Collider>(fixture->GetUserData());
}

void AddReceivers(const SceneObject& object, std::vector<Handle<Component>>& receivers) {
    for (const auto& component : object.Components()) {
        receivers.emplace_back(component.get());
    }
}

} // namespace

ContactTracker::ContactTracker() {
    spare_.reserve(SparePairs);
    for (std::vector<Event>* events : {&queue_, &delivering_}) {
        events->reserve(SparePairs);
    }
    for (std::vector<Vector2>* points : {&queuedPoints_, &deliveringPoints_}) {
        // Room for 512 * 2 * 2 = 2048 points, as a Box2D manifold holds at most two.
        points->reserve(SparePairs * TouchingRoom * b2_maxManifoldPoints);
    }
    staying_.reserve(SparePairs);
    Pairs made;
    for (size_t i = 0; i < SparePairs; ++i) {
        // The node is taken out at once, so the map is empty again and the same null key can be
        // inserted in the next round.
        Pairs::node_type node = made.extract(made.emplace(Key{}, Pair{}).first);
        node.mapped().touching.reserve(TouchingRoom);
        spare_.push_back(std::move(node));
    }
}

// Box2D may report either collider as fixture A; ordering the addresses finds the same pair both
// ways.
ContactTracker::Key ContactTracker::KeyOf(b2Contact& contact) {
    const Collider* a = ColliderOf(contact.GetFixtureA());
    const Collider* b = ColliderOf(contact.GetFixtureB());
    return std::less<const Collider*>()(a, b) ? Key{a, b} : Key{b, a};
}

void ContactTracker::BeginContact(b2Contact* contact) {
    touchingPeak_ = std::max(touchingPeak_, ++touching_);
    const Key key = KeyOf(*contact);
    auto found = pairs_.find(key);
    if (found == pairs_.end()) {
        // A node of an ended pair is used again, its list's room kept: pairs begin and end all fight long.
        if (spare_.empty()) {
            found = pairs_.emplace(key, Pair{}).first;
        } else {
            Pairs::node_type node = std::move(spare_.back());
            spare_.pop_back();
            // A map key can be changed only while its node is outside the map.
            node.key() = key;
            found = pairs_.insert(std::move(node)).position;
        }
    }
    Pair& pair = found->second;
    pair.touching.push_back(contact);
    // Only the first fixture contact opens the pair: when a capsule's three fixtures land, the
    // list grows to 1, 2, 3 and one Begin is queued.
    if (pair.touching.size() == 1) {
        // The facing comes from this contact, not from the key, whose order depends on addresses.
        pair.first = ColliderOf(contact->GetFixtureA());
        pair.second = ColliderOf(contact->GetFixtureB());
        // A pair that parts and touches again gets a new number, which lets Dispatch tell the new
        // touch from the old.
        pair.serial = nextSerial_++;
        pair.beganThisStep = true;
        pair.heardWhileStaying = HeardWhileStaying(*pair.first) || HeardWhileStaying(*pair.second);
        queue_.push_back({Phase::Begin, pair.first, pair.second,
                          Measure(pair.touching.data(), pair.touching.size(), pair.first, &queuedPoints_)});
    }
}

void ContactTracker::EndContact(b2Contact* contact) {
    touching_ -= touching_ > 0 ? 1 : 0;
    auto found = pairs_.find(KeyOf(*contact));
    if (found == pairs_.end()) {
        return;
    }
    Pair& pair = found->second;
    std::erase(pair.touching, contact);
    // Other fixtures of the pair may still touch; only the last one to leave queues the End.
    if (pair.touching.empty()) {
        queue_.push_back({Phase::End, pair.first, pair.second, Measure(&contact, 1, pair.first, nullptr)});
        Pairs::node_type node = pairs_.extract(found);
        // The emptied list keeps its capacity for the next pair; the serial and the listening flag
        // are set afresh when the node is reused.
        node.mapped().first = node.mapped().second = nullptr;
        node.mapped().beganThisStep = false;
        spare_.push_back(std::move(node));
    }
}

// Fixture contacts of one pair may face either way; the sample is turned to face from the pair's first
// collider. Its points go to the end of `points`; without a buffer none are kept (an ending contact).
ContactTracker::Sample ContactTracker::Measure(b2Contact* const* contacts, size_t count,
                                               const Collider* first, std::vector<Vector2>* points) {
    Sample sample;
    // An offset rather than a pointer, since the buffer may grow and move while later events are
    // queued.
    sample.begin = points ? points->size() : 0;
    bool measured = false;
    for (size_t c = 0; c < count; ++c) {
        b2Contact* contact = contacts[c];
        const int pointCount = contact->GetManifold()->pointCount;
        if (pointCount == 0) {
            continue;
        }
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        if (points) {
            for (int i = 0; i < pointCount; ++i) {
                points->push_back(FromB2(manifold.points[i]));
            }
        }
        // Points are gathered from every contact, but normal and velocity come from the first that
        // has any.
        if (measured) {
            continue;
        }
        measured = true;
        const b2Vec2 at = manifold.points[0];
        const b2Vec2 velocity = contact->GetFixtureB()->GetBody()->GetLinearVelocityFromWorldPoint(at) -
                                contact->GetFixtureA()->GetBody()->GetLinearVelocityFromWorldPoint(at);
        // Box2D's normal runs from A to B and the velocity above is B minus A, so both flip when
        // `first` owns B: a normal of (0, 1) becomes (0, -1).
        const float facing = ColliderOf(contact->GetFixtureA()) == first ? 1.0f : -1.0f;
        sample.normal = FromB2(manifold.normal) * facing;
        sample.relativeVelocity = FromB2(velocity) * facing;
    }
    sample.count = points ? points->size() - sample.begin : 0;
    if (!measured && count > 0) {
        // Triggers and ending contacts have no points: the bodies' own velocities still tell how they met.
        b2Contact& contact = *contacts[0];
        const b2Vec2 velocity = contact.GetFixtureB()->GetBody()->GetLinearVelocity() -
                                contact.GetFixtureA()->GetBody()->GetLinearVelocity();
        const float facing = ColliderOf(contact.GetFixtureA()) == first ? 1.0f : -1.0f;
        sample.relativeVelocity = FromB2(velocity) * facing;
    }
    return sample;
}

void ContactTracker::Dispatch() {
    // Handlers may end contacts (a collider switched off); those wait for the next dispatch.
    delivering_.swap(queue_);
    queue_.clear();
    deliveringPoints_.swap(queuedPoints_);
    queuedPoints_.clear();
    staying_.clear();
    for (auto& [key, pair] : pairs_) {
        // A pair that began in this step gets only its Begin now; clearing the flag below makes it
        // due for a stay at the next dispatch.
        if (!pair.beganThisStep && pair.heardWhileStaying) {
            staying_.emplace_back(pair.serial, key);
        }
        pair.beganThisStep = false;
    }
    // Serials are unique, so stays go out in the order the pairs began and the addresses in the
    // key never decide.
    std::sort(staying_.begin(), staying_.end());
    deliveredPoints_ = &deliveringPoints_;
    for (const Event& event : delivering_) {
        Deliver(event);
    }
    deliveredPoints_ = &stayPoints_;
    for (size_t i = 0; i < staying_.size(); ++i) {
        const auto [serial, key] = staying_[i];
        // Looked up again because an earlier handler may have ended the pair, or ended and
        // restarted it under the same key with another serial.
        auto found = pairs_.find(key);
        if (found != pairs_.end() && found->second.serial == serial) {
            const Pair& pair = found->second;
            stayPoints_.clear();
            Deliver({Phase::Stay, pair.first, pair.second,
                     Measure(pair.touching.data(), pair.touching.size(), pair.first, &stayPoints_)});
        }
    }
    deliveredPoints_ = nullptr;
    delivering_.clear();
}

// Searches the same objects that DeliverTo gathers receivers from, so the two must change
// together.
bool ContactTracker::HeardWhileStaying(const Collider& collider) {
    const auto listens = [](const SceneObject& object) {
        for (const auto& component : object.Components()) {
            if (ListensToContactStay(*component)) {
                return true;
            }
        }
        return false;
    };
    const RigidBody* body = collider.AttachedBody();
    return listens(collider.Object()) ||
           (body && &body->Object() != &collider.Object() && listens(body->Object()));
}

void ContactTracker::Deliver(const Event& event) {
    if (!event.first || !event.second) {
        return;
    }
    DeliverTo(event.phase, *event.first, event.second, event.sample, 1.0f);
    // The first side's handlers may have left either handle empty, so both are tested again.
    if (!event.first || !event.second) {
        return;
    }
    DeliverTo(event.phase, *event.second, event.first, event.sample, -1.0f);
}

// Every component on the collider's object hears it, and those on its body's object when that is
// another: a weapon's child shapes report to the weapon.
void ContactTracker::DeliverTo(Phase phase, Collider& own, const Handle<Collider>& other,
                               const Sample& sample, float facing) {
    // The same object is refilled for every delivery, so its contents last only until the next
    // one.
    Contact& contact = contact_;
    contact.collider = &own;
    contact.otherCollider = other;
    contact.otherObject = &other->Object();
    contact.otherBody = other->AttachedBody();
    contact.points.clear();
    if (deliveredPoints_ && sample.count > 0) {
        contact.points.insert(contact.points.end(),
                              deliveredPoints_->begin() + static_cast<long>(sample.begin),
                              deliveredPoints_->begin() + static_cast<long>(sample.begin + sample.count));
    }
    contact.normal = sample.normal * facing;
    contact.relativeVelocity = sample.relativeVelocity * facing;
    contact.isTrigger = own.isTrigger || other->isTrigger;

    // Collected before any handler runs, as handles: a component added meanwhile misses this
    // event, and one destroyed meanwhile turns up null below.
    receivers_.clear();
    AddReceivers(own.Object(), receivers_);
    const RigidBody* body = own.AttachedBody();
    if (body && &body->Object() != &own.Object()) {
        AddReceivers(body->Object(), receivers_);
    }
    // A handler may deliver nothing further, but it may add components; the list is walked by index.
    for (size_t i = 0; i < receivers_.size(); ++i) {
        Component* receiver = receivers_[i].Get();
        // An active object in a scene has had all its components created.
        if (!receiver || !receiver->Object().GetScene() || !receiver->Object().ActiveInHierarchy()) {
            continue;
        }
        // One listening component on either side is enough to keep a pair for stays, so the others
        // are sorted out here.
        if (phase == Phase::Stay && !ListensToContactStay(*receiver)) {
            continue;
        }
        switch (phase) {
        case Phase::Begin:
            receiver->OnContactBegin(contact);
            break;
        case Phase::Stay:
            receiver->OnContactStay(contact);
            break;
        case Phase::End:
            receiver->OnContactEnd(contact);
            break;
        }
    }
}

} // namespace Engine
