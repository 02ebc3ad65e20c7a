/*
 * Adds a set of ignored collider pairs to Box2D's own category and mask test; both must agree
 * before two fixtures may collide.
 */
#include "engine/physics/CollisionFilter.h"

#include <functional>

namespace Engine {

bool CollisionFilter::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    return b2ContactFilter::ShouldCollide(fixtureA, fixtureB) &&
           !IsIgnored(OwnerOf<Collider>(fixtureA->GetUserData()), OwnerOf<Collider>(fixtureB->GetUserData()));
}

bool CollisionFilter::SetIgnored(const Collider* a, const Collider* b, bool ignore) {
    const Pair key = KeyOf(a, b);
    return ignore ? ignored_.insert(key).second : ignored_.erase(key) > 0;
}

bool CollisionFilter::IsIgnored(const Collider* a, const Collider* b) const {
    return !ignored_.empty() && ignored_.contains(KeyOf(a, b));
}

void CollisionFilter::Forget(const Collider* collider) {
    std::erase_if(ignored_,
                  [collider](const Pair& pair) { return pair.first == collider || pair.second == collider; });
}

// Orders the two addresses so that (a, b) and (b, a) share one entry; std::less gives a total
// order even for pointers to unrelated objects, which a plain < does not promise.
CollisionFilter::Pair CollisionFilter::KeyOf(const Collider* a, const Collider* b) {
    return std::less<const Collider*>()(a, b) ? Pair{a, b} : Pair{b, a};
}

} // namespace Engine
