#include "engine/physics/PhysicsWorld.h"

#include "engine/core/SceneObject.h"

#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/DestructionListener.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Portable.h"

#include <algorithm>
#include <bit>

namespace Engine {

namespace {

constexpr int VelocityIterations = 8;
constexpr int PositionIterations = 3;

template <class Call> void ForEachRigidBody(b2World& world, Call&& call) {
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        if (RigidBody* owner = OwnerOf<RigidBody>(body->GetUserData())) {
            call(*owner);
        }
    }
}

// Collects every fixture on the ray without clipping it, so all colliders along it are found.
class RayCollector : public b2RayCastCallback {
public:
    struct Hit {
        Collider* collider;
        b2Vec2 point;
        b2Vec2 normal;
        float fraction;
    };

    explicit RayCollector(int mask) : mask_(static_cast<uint16>(mask)) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        if (fixture->IsSensor() || (fixture->GetFilterData().categoryBits & mask_) == 0) {
            return -1.0f;
        }
        hits.push_back({OwnerOf<Collider>(fixture->GetUserData()), point, normal, fraction});
        return 1.0f;
    }

    std::vector<Hit> hits;

private:
    uint16 mask_;
};

} // namespace

PhysicsWorld::PhysicsWorld(Time& time)
    : time_(time), contacts_(std::make_unique<ContactTracker>()),
      filter_(std::make_unique<CollisionFilter>()), destruction_(std::make_unique<DestructionListener>()),
      world_(std::make_unique<b2World>(b2Vec2{0.0f, -9.81f})) {
    world_->SetContactListener(contacts_.get());
    world_->SetContactFilter(filter_.get());
    world_->SetDestructionListener(destruction_.get());
    const b2BodyDef ground;
    ground_ = world_->CreateBody(&ground);
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(Vector2 gravity) {
    world_->SetGravity(ToB2(gravity));
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
        body->SetAwake(true);
    }
}

Vector2 PhysicsWorld::Gravity() const {
    return FromB2(world_->GetGravity());
}

void PhysicsWorld::Step(float stepTime) {
    ForEachRigidBody(*world_, [stepTime](RigidBody& body) { body.BeforeStep(stepTime); });
    world_->Step(stepTime, VelocityIterations, PositionIterations);
    ForEachRigidBody(*world_, [](RigidBody& body) { body.AfterStep(); });
}

void PhysicsWorld::DispatchContacts() {
    contacts_->Dispatch();
}

void PhysicsWorld::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    if (a && b && a != b && filter_->SetIgnored(a, b, ignore)) {
        a->Refilter();
        b->Refilter();
    }
}

bool PhysicsWorld::IsIgnoring(const Collider* a, const Collider* b) const {
    return filter_->IsIgnored(a, b);
}

std::optional<RayCastHit> PhysicsWorld::RayCast(Vector2 origin, Vector2 direction, float distance,
                                                int mask) const {
    std::vector<RayCastHit> hits = RayCastAll(origin, direction, distance, mask);
    if (hits.empty()) {
        return std::nullopt;
    }
    return hits.front();
}

std::vector<RayCastHit> PhysicsWorld::RayCastAll(Vector2 origin, Vector2 direction, float distance,
                                                 int mask) const {
    const Vector2 unit = direction.Normalized();
    // Box2D asserts on a ray of no length.
    if (unit == Vector2{} || !(distance > 0.0f)) {
        return {};
    }
    RayCollector collector(mask);
    world_->RayCast(&collector, ToB2(origin), ToB2(origin + unit * distance));
    std::stable_sort(collector.hits.begin(), collector.hits.end(),
                     [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
    std::vector<RayCastHit> hits;
    std::vector<const Collider*> seen;
    for (const RayCollector::Hit& hit : collector.hits) {
        // A capsule is several fixtures but one collider.
        if (std::find(seen.begin(), seen.end(), hit.collider) != seen.end()) {
            continue;
        }
        seen.push_back(hit.collider);
        hits.push_back({hit.collider, &hit.collider->Object(), FromB2(hit.point), FromB2(hit.normal),
                        hit.fraction * distance});
    }
    return hits;
}

uint64_t PhysicsWorld::PoseHash() const {
    std::vector<const b2Body*> bodies;
    for (const b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
        if (body != ground_) {
            bodies.push_back(body);
        }
    }
    // Box2D lists the newest body first.
    std::reverse(bodies.begin(), bodies.end());
    uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](float value) {
        const uint32_t bits = Portable::BitCast<uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) {
            hash = (hash ^ ((bits >> shift) & 0xFFu)) * 1099511628211ull;
        }
    };
    for (const b2Body* body : bodies) {
        mix(body->GetPosition().x);
        mix(body->GetPosition().y);
        mix(body->GetAngle());
    }
    return hash;
}

size_t PhysicsWorld::BodyCount() const {
    return static_cast<size_t>(world_->GetBodyCount()) - 1;
}

void PhysicsWorld::ForgetCollider(const Collider* collider) {
    filter_->Forget(collider);
}

} // namespace Engine
