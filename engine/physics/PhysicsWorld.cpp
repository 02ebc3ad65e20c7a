#include "engine/physics/PhysicsWorld.h"

#include "engine/core/ListLender.h"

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
#include <cmath>
#include <optional>
#include <utility>

namespace Engine {

namespace {

template <class Call> void ForEachRigidBody(b2World& world, Call&& call) {
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        if (RigidBody* owner = OwnerOf<RigidBody>(body->GetUserData())) {
            call(*owner);
        }
    }
}

// Where a ray from `origin` along `direction` (up to `length`) enters a circle, as a share of the length.
std::optional<float> EnterCircle(b2Vec2 origin, b2Vec2 direction, float length, b2Vec2 center, float radius) {
    const b2Vec2 offset = origin - center;
    const float b = b2Dot(offset, direction);
    const float c = b2Dot(offset, offset) - radius * radius;
    const float disc = b * b - c;
    if (c <= 0.0f || disc < 0.0f) {
        return std::nullopt;
    }
    const float t = -b - std::sqrt(disc);
    return t >= 0.0f && t <= length ? std::optional<float>(t / length) : std::nullopt;
}

// Box2D's own ray test of a polygon ignores its rounding; a rounded polygon is the polygon grown by its
// radius: its edges pushed out along their normals, joined by circles at the corners.
bool RayCastRounded(const b2Fixture& fixture, const b2RayCastInput& input, b2RayCastOutput& output) {
    const auto& shape = static_cast<const b2PolygonShape&>(*fixture.GetShape());
    const b2Transform& pose = fixture.GetBody()->GetTransform();
    const b2Vec2 origin = b2MulT(pose, input.p1);
    b2Vec2 direction = b2MulT(pose.q, input.p2 - input.p1);
    const float length = direction.Normalize() * input.maxFraction;
    if (!(length > 0.0f)) {
        return false;
    }
    const float radius = shape.m_radius;
    float best = 2.0f;
    b2Vec2 normal{0.0f, 0.0f};
    for (int i = 0; i < shape.m_count; ++i) {
        const b2Vec2 a = shape.m_vertices[i];
        const b2Vec2 b = shape.m_vertices[(i + 1) % shape.m_count];
        const b2Vec2 n = shape.m_normals[i];
        const float facing = b2Dot(n, direction);
        if (facing < 0.0f) {
            const float t = (radius - b2Dot(n, origin - a)) / facing;
            const b2Vec2 at = origin + t * direction;
            const b2Vec2 edge = b - a;
            const float along = b2Dot(at - a, edge);
            if (t >= 0.0f && t <= length && along >= 0.0f && along <= b2Dot(edge, edge) &&
                t / length < best) {
                best = t / length;
                normal = n;
            }
        }
        if (const std::optional<float> hit = EnterCircle(origin, direction, length, a, radius);
            hit && *hit < best) {
            best = *hit;
            normal = origin + (*hit * length) * direction - a;
            normal.Normalize();
        }
    }
    if (best > 1.0f) {
        return false;
    }
    output.fraction = best * input.maxFraction;
    output.normal = b2Mul(pose.q, normal);
    return true;
}

bool IsRounded(const b2Fixture& fixture) {
    return fixture.GetType() == b2Shape::e_polygon && fixture.GetShape()->m_radius > 2.0f * b2_polygonRadius;
}

// Collects every fixture on the ray without clipping it, so all colliders along it are found. The broad
// phase is asked for the ray's box, since Box2D's own ray query would miss the rounding of a rounded shape.
class RayCollector : public b2QueryCallback {
public:
    struct Hit {
        Collider* collider;
        b2Vec2 point;
        b2Vec2 normal;
        float fraction;
    };

    RayCollector(int mask, b2Vec2 from, b2Vec2 to, std::vector<Hit>& found)
        : hits(found), mask_(static_cast<uint16>(mask)), from_(from), to_(to) {}

    bool ReportFixture(b2Fixture* fixture) override {
        if (fixture->IsSensor() || (fixture->GetFilterData().categoryBits & mask_) == 0) {
            return true;
        }
        const b2RayCastInput input{from_, to_, 1.0f};
        b2RayCastOutput output;
        const bool hit = IsRounded(*fixture) ? RayCastRounded(*fixture, input, output)
                                             : fixture->RayCast(&output, input, 0);
        if (hit) {
            hits.push_back({OwnerOf<Collider>(fixture->GetUserData()),
                            from_ + output.fraction * (to_ - from_), output.normal, output.fraction});
        }
        return true;
    }

    std::vector<Hit>& hits;

private:
    uint16 mask_;
    b2Vec2 from_;
    b2Vec2 to_;
};

// Lists for the fixtures a ray meets, lent so that a ray every step allocates nothing once they have grown.
ListLender<RayCollector::Hit> rayLists;

} // namespace

PhysicsWorld::PhysicsWorld(Time& time) : time_(time) {
    MakeWorld();
}

void PhysicsWorld::MakeWorld() {
    contacts_ = std::make_unique<ContactTracker>();
    filter_ = std::make_unique<CollisionFilter>();
    destruction_ = std::make_unique<DestructionListener>();
    world_ = std::make_unique<b2World>(b2Vec2{0.0f, -9.81f});
    world_->SetContactListener(contacts_.get());
    world_->SetContactFilter(filter_.get());
    world_->SetDestructionListener(destruction_.get());
    const b2BodyDef ground;
    ground_ = world_->CreateBody(&ground);
    lastGroup_ = 0;
}

bool PhysicsWorld::StartAfresh() {
    if (BodyCount() != 0 || world_->GetJointCount() != 0) {
        return false;
    }
    const size_t peak = contacts_->TouchingPeak();
    world_.reset();
    MakeWorld();
    contacts_->KeepPeak(peak);
    return true;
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
    ReserveContacts();
    ForEachRigidBody(*world_, [stepTime](RigidBody& body) { body.BeforeStep(stepTime); });
    world_->Step(stepTime, VelocityIterations, PositionIterations);
    ForEachRigidBody(*world_,
                     [this](RigidBody& body) { maxBodySpeed_ = std::max(maxBodySpeed_, body.AfterStep()); });
}

// Box2D takes its contacts from its block allocator, which takes a new chunk from the heap whenever the
// contacts reach a new record and keeps every freed block for the next contact. Taking the blocks a fight of
// this many bodies may need and handing them straight back fills it ahead of the fight; only where a
// contact lives in memory changes, not which contacts exist or their order.
void PhysicsWorld::ReserveContacts() {
    const size_t bodies = BodyCount();
    if (bodies <= contactsReservedFor_) {
        return;
    }
    contactsReservedFor_ = bodies;
    b2BlockAllocator& blocks = *world_->GetContactManager().m_allocator;
    // The taken blocks are chained through their own first bytes, so holding them needs no list.
    void* taken = nullptr;
    for (size_t i = 0; i < bodies * ContactsPerBody; ++i) {
        void* block = blocks.Allocate(sizeof(b2Contact));
        *static_cast<void**>(block) = taken;
        taken = block;
    }
    while (taken) {
        void* next = *static_cast<void**>(taken);
        blocks.Free(taken, sizeof(b2Contact));
        taken = next;
    }
}

void PhysicsWorld::DispatchContacts() {
    contacts_->Dispatch();
}

void PhysicsWorld::HoldFramePoses() {
    ForEachRigidBody(*world_, [](RigidBody& body) { body.HoldFramePose(); });
    posesHeld_ = true;
}

void PhysicsWorld::ReleaseFramePoses() {
    if (std::exchange(posesHeld_, false)) {
        ForEachRigidBody(*world_, [](RigidBody& body) { body.ReleaseFramePose(); });
    }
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
    std::vector<RayCastHit> hits;
    RayCastAll(origin, direction, distance, hits, mask);
    return hits;
}

void PhysicsWorld::RayCastAll(Vector2 origin, Vector2 direction, float distance,
                              std::vector<RayCastHit>& hits, int mask) const {
    hits.clear();
    const Vector2 unit = direction.Normalized();
    // Box2D asserts on a ray of no length.
    if (unit == Vector2{} || !(distance > 0.0f)) {
        return;
    }
    const b2Vec2 from = ToB2(origin);
    const b2Vec2 to = ToB2(origin + unit * distance);
    auto met = rayLists.Borrow();
    RayCollector collector(mask, from, to, *met);
    b2AABB box;
    box.lowerBound = b2Min(from, to);
    box.upperBound = b2Max(from, to);
    world_->QueryAABB(&collector, box);
    // Nearest first, in the order met among equals: an insertion sort, as a ray meets a few fixtures and it
    // needs no room of its own.
    std::vector<RayCollector::Hit>& sorted = *met;
    for (size_t i = 1; i < sorted.size(); ++i) {
        for (size_t j = i; j > 0 && sorted[j].fraction < sorted[j - 1].fraction; --j) {
            std::swap(sorted[j], sorted[j - 1]);
        }
    }
    for (const RayCollector::Hit& hit : sorted) {
        // A capsule is several fixtures but one collider.
        if (std::any_of(hits.begin(), hits.end(),
                        [&hit](const RayCastHit& kept) { return kept.collider.Get() == hit.collider; })) {
            continue;
        }
        hits.push_back({hit.collider, &hit.collider->Object(), FromB2(hit.point), FromB2(hit.normal),
                        hit.fraction * distance});
    }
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

size_t PhysicsWorld::TouchingContacts() const {
    return contacts_->Touching();
}

PhysicsStats PhysicsWorld::Stats() const {
    return {maxBodySpeed_, contacts_->TouchingPeak()};
}

// The peak counts again from what touches now.
void PhysicsWorld::ResetStats() {
    maxBodySpeed_ = 0.0f;
    contacts_->ResetPeak();
}

int PhysicsWorld::NewCollisionGroup() {
    constexpr int Groups = 32767;
    lastGroup_ = lastGroup_ % Groups + 1;
    return -lastGroup_;
}

void PhysicsWorld::ForgetCollider(const Collider* collider) {
    filter_->Forget(collider);
}

} // namespace Engine
