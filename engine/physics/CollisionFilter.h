#pragma once

#include "engine/physics/Box2DConvert.h"

#include <set>
#include <utility>

namespace Engine {

class Collider;

// Box2D's category and mask test, plus the collider pairs the game told to pass through each other.
class CollisionFilter : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;

    // Returns whether anything changed, so the fixtures are refiltered only then.
    bool SetIgnored(const Collider* a, const Collider* b, bool ignore);
    bool IsIgnored(const Collider* a, const Collider* b) const;
    // A removed collider's address may be reused by a new one, which must not inherit its pairs.
    void Forget(const Collider* collider);

private:
    using Pair = std::pair<const Collider*, const Collider*>;
    static Pair KeyOf(const Collider* a, const Collider* b);

    std::set<Pair> ignored_;
};

} // namespace Engine
