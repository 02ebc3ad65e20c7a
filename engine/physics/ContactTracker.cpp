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

ContactTracker::Key ContactTracker::KeyOf(b2Contact& contact) {
    const Collider* a = ColliderOf(contact.GetFixtureA());
    const Collider* b = ColliderOf(contact.GetFixtureB());
    return std::less<const Collider*>()(a, b) ? Key{a, b} : Key{b, a};
}

void ContactTracker::BeginContact(b2Contact* contact) {
    touchingPeak_ = std::max(touchingPeak_, ++touching_);
    Pair& pair = pairs_[KeyOf(*contact)];
    pair.touching.push_back(contact);
    if (pair.touching.size() == 1) {
        pair.first = ColliderOf(contact->GetFixtureA());
        pair.second = ColliderOf(contact->GetFixtureB());
        pair.serial = nextSerial_++;
        pair.beganThisStep = true;
        queue_.push_back({Phase::Begin, pair.first, pair.second, Measure(pair.touching, pair.first)});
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
    if (pair.touching.empty()) {
        Sample sample = Measure({contact}, pair.first);
        sample.points.clear();
        queue_.push_back({Phase::End, pair.first, pair.second, std::move(sample)});
        pairs_.erase(found);
    }
}

// Fixture contacts of one pair may face either way; the sample is turned to face from the pair's first
// collider.
ContactTracker::Sample ContactTracker::Measure(const std::vector<b2Contact*>& contacts,
                                               const Collider* first) {
    Sample sample;
    bool measured = false;
    for (b2Contact* contact : contacts) {
        const int count = contact->GetManifold()->pointCount;
        if (count == 0) {
            continue;
        }
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        for (int i = 0; i < count; ++i) {
            sample.points.push_back(FromB2(manifold.points[i]));
        }
        if (measured) {
            continue;
        }
        measured = true;
        const b2Vec2 at = manifold.points[0];
        const b2Vec2 velocity = contact->GetFixtureB()->GetBody()->GetLinearVelocityFromWorldPoint(at) -
                                contact->GetFixtureA()->GetBody()->GetLinearVelocityFromWorldPoint(at);
        const float facing = ColliderOf(contact->GetFixtureA()) == first ? 1.0f : -1.0f;
        sample.normal = FromB2(manifold.normal) * facing;
        sample.relativeVelocity = FromB2(velocity) * facing;
    }
    if (!measured && !contacts.empty()) {
        // Triggers and ending contacts have no points: the bodies' own velocities still tell how they met.
        b2Contact& contact = *contacts.front();
        const b2Vec2 velocity = contact.GetFixtureB()->GetBody()->GetLinearVelocity() -
                                contact.GetFixtureA()->GetBody()->GetLinearVelocity();
        const float facing = ColliderOf(contact.GetFixtureA()) == first ? 1.0f : -1.0f;
        sample.relativeVelocity = FromB2(velocity) * facing;
    }
    return sample;
}

void ContactTracker::Dispatch() {
    // Handlers may end contacts (a collider switched off); those wait for the next dispatch.
    const std::vector<Event> events = std::exchange(queue_, {});
    staying_.clear();
    for (auto& [key, pair] : pairs_) {
        if (!pair.beganThisStep && (HeardWhileStaying(*pair.first) || HeardWhileStaying(*pair.second))) {
            staying_.emplace_back(pair.serial, key);
        }
        pair.beganThisStep = false;
    }
    std::sort(staying_.begin(), staying_.end());
    for (const Event& event : events) {
        Deliver(event);
    }
    // A handler may start a dispatch of its own only through a new step, so the list stays ours.
    for (size_t i = 0; i < staying_.size(); ++i) {
        const auto [serial, key] = staying_[i];
        auto found = pairs_.find(key);
        if (found != pairs_.end() && found->second.serial == serial) {
            const Pair& pair = found->second;
            Deliver({Phase::Stay, pair.first, pair.second, Measure(pair.touching, pair.first)});
        }
    }
}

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
    return listens(collider.Object()) || (body && &body->Object() != &collider.Object() && listens(body->Object()));
}

void ContactTracker::Deliver(const Event& event) {
    if (!event.first || !event.second) {
        return;
    }
    DeliverTo(event.phase, *event.first, event.second, event.sample);
    if (!event.first || !event.second) {
        return;
    }
    const Sample& sample = event.sample;
    DeliverTo(event.phase, *event.second, event.first,
              {sample.points, -sample.normal, -sample.relativeVelocity});
}

// Every component on the collider's object hears it, and those on its body's object when that is
// another: a weapon's child shapes report to the weapon.
void ContactTracker::DeliverTo(Phase phase, Collider& own, const Handle<Collider>& other,
                               const Sample& sample) {
    Contact contact;
    contact.collider = &own;
    contact.otherCollider = other;
    contact.otherObject = &other->Object();
    contact.otherBody = other->AttachedBody();
    contact.points = sample.points;
    contact.normal = sample.normal;
    contact.relativeVelocity = sample.relativeVelocity;
    contact.isTrigger = own.isTrigger || other->isTrigger;

    std::vector<Handle<Component>> receivers;
    AddReceivers(own.Object(), receivers);
    const RigidBody* body = own.AttachedBody();
    if (body && &body->Object() != &own.Object()) {
        AddReceivers(body->Object(), receivers);
    }
    for (const Handle<Component>& receiver : receivers) {
        // An active object in a scene has had all its components created.
        if (!receiver || !receiver->Object().GetScene() || !receiver->Object().ActiveInHierarchy()) {
            continue;
        }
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
