/*
 * Turns the Pieces a collider describes into Box2D fixtures and takes them down again. Build
 * clears the old fixtures, picks a body (that of a RigidBody found through the parents, or a
 * static one of its own), adds at most one fixture per piece and has the rigid body refresh its
 * mass. Pieces are in the object's space before offset; AddPiece carries them through the object's
 * transform into the body's space. Each fixture points back to its collider, so none may outlive
 * it.
 */
#include "engine/physics/Collider.h"

#include "engine/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/ConvexDecomposition.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Box2D asserts on polygons it cannot hull or whose area vanishes; such pieces are left out instead.
constexpr float MinimumArea = 1e-5f;
// Compared with the radius after scaling.
constexpr float MinimumRadius = b2_linearSlop;

} // namespace

void Collider::OnRemove() {
    DestroyFixtures();
    // Null when nothing was ever built. DestroyFixtures goes first because it may need world_ to
    // remove the collider's own body.
    if (world_) {
        world_->ForgetCollider(this);
    }
}

// Fixtures hold copies of size, density and the like, so changes to those fields take effect
// through here.
void Collider::Rebuild() {
    if (IsActiveAndEnabled()) {
        Build();
    }
}

// Changes live fixtures without a rebuild, and groupIndex keeps the value for later builds. The
// group must fit in 16 signed bits.
void Collider::SetCollisionGroup(int group) {
    groupIndex = group;
    for (b2Fixture* fixture : fixtures_) {
        b2Filter filter = fixture->GetFilterData();
        filter.groupIndex = static_cast<int16>(group);
        fixture->SetFilterData(filter);
    }
}

void Collider::Refilter() {
    for (b2Fixture* fixture : fixtures_) {
        fixture->Refilter();
        // Box2D does not update contacts between sleeping bodies, so resting ones are woken to
        // answer to the new rules.
        fixture->GetBody()->SetAwake(true);
    }
}

// Corners run counterclockwise and turn about the box's own center: size {2, 1} starts from {-1,
// -0.5}, {1, -0.5}, {1, 0.5}, {-1, 0.5}.
Collider::Piece Collider::Box(Vector2 center, Vector2 size, float degrees) {
    const Vector2 half = size * 0.5f;
    Piece piece;
    for (const Vector2 corner : {Vector2{-half.x, -half.y}, Vector2{half.x, -half.y}, Vector2{half.x, half.y},
                                 Vector2{-half.x, half.y}}) {
        piece.polygon.push_back(center + Vector2::Rotate(corner, degrees));
    }
    return piece;
}

// Includes offset but not the object's scale. A circle of radius 0.5 at offset {1, 0} gives {0.5,
// -0.5} to {1.5, 0.5}. With no pieces it returns false and leaves min and max alone.
bool Collider::LocalBounds(Vector2& min, Vector2& max) const {
    bool any = false;
    const auto add = [&](Vector2 point, float radius) {
        const Vector2 low = offset + point - Vector2{radius, radius};
        const Vector2 high = offset + point + Vector2{radius, radius};
        min = any ? Vector2{std::min(min.x, low.x), std::min(min.y, low.y)} : low;
        max = any ? Vector2{std::max(max.x, high.x), std::max(max.y, high.y)} : high;
        any = true;
    };
    for (const Piece& piece : Pieces()) {
        if (piece.polygon.empty()) {
            add(piece.center, piece.radius);
        }
        for (const Vector2 corner : piece.polygon) {
            add(corner, piece.radius);
        }
    }
    return any;
}

std::string Collider::Label() const {
    return Type().Name() + " on \"" + Object().Name() + "\"";
}

void Collider::Build() {
    DestroyFixtures();
    b2Body& body = TargetBody();
    RigidBody* rigidBody = attachedBody_.Get();
    // The body object's pose as this frame sees it, the same pose this object's own pose derives from.
    const Pose bodyPose = rigidBody ? rigidBody->Object().WorldPose() : Object().WorldPose();
    const Vector2 scale = Object().LossyScale();
    // A circle must stay a circle, so uneven scale uses the larger side: {2, -3} gives 3.
    const float radiusScale = std::max(std::abs(scale.x), std::abs(scale.y));
    for (const Piece& piece : Pieces()) {
        AddPiece(body, piece, bodyPose, radiusScale);
    }
    if (rigidBody) {
        rigidBody->RefreshMass();
    }
}

// Sets attachedBody_ or ownBody_, never both, and world_ with either; DestroyFixtures relies on
// them.
b2Body& Collider::TargetBody() {
    if (RigidBody* rigidBody = Object().GetComponentInParent<RigidBody>()) {
        rigidBody->EnsureBody();
        attachedBody_ = rigidBody;
        world_ = rigidBody->World();
        return *rigidBody->Body();
    }
    world_ = &Runtime::Current().Physics();
    const Pose pose = Object().WorldPose();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(pose.position);
    def.angle = pose.rotation * DegToRad;
    ownBody_ = world_->World().CreateBody(&def);
    return *ownBody_;
}

void Collider::AddPiece(b2Body& body, const Piece& piece, const Pose& bodyPose, float radiusScale) {
    // Goes through world space and back: for a body at {2, 0} turned 90 degrees, the world point
    // {2, 1} becomes {1, 0}.
    const auto toBody = [&](Vector2 local) {
        return ToB2(
            Vector2::Rotate(Object().TransformPoint(offset + local) - bodyPose.position, -bodyPose.rotation));
    };
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2FixtureDef def;
    if (piece.polygon.empty()) {
        circle.m_p = toBody(piece.center);
        circle.m_radius = piece.radius * radiusScale;
        // Written as a negated >= so that NaN is refused too.
        if (!(circle.m_radius >= MinimumRadius)) {
            Log::Warning(Label() + ": a circle is too small to collide; it is left out");
            return;
        }
        def.shape = &circle;
    } else {
        std::vector<Vector2> corners;
        for (const Vector2 corner : piece.polygon) {
            corners.push_back(FromB2(toBody(corner)));
        }
        // Scale may mirror the piece; the hull puts its corners back in Box2D's order.
        const std::vector<Vector2> hull = ConvexHull(corners, b2_linearSlop);
        // Checked here because Set accepts only a limited number of corners and needs a real area.
        if (hull.size() < 3 || hull.size() > b2_maxPolygonVertices || !(SignedArea(hull) >= MinimumArea)) {
            Log::Warning(Label() + ": a shape is too thin or too small to collide; it is left out");
            return;
        }
        std::vector<b2Vec2> points;
        for (const Vector2 corner : hull) {
            points.push_back(ToB2(corner));
        }
        polygon.Set(points.data(), static_cast<int32>(points.size()));
        // Without rounding the polygon keeps Box2D's default radius.
        if (piece.radius > 0.0f) {
            polygon.m_radius = piece.radius * radiusScale;
        }
        def.shape = &polygon;
    }
    def.friction = friction;
    def.restitution = bounciness;
    def.density = density;
    def.isSensor = isTrigger;
    def.filter.categoryBits = static_cast<uint16>(categoryBits & 0xFFFF);
    def.filter.maskBits = static_cast<uint16>(maskBits & 0xFFFF);
    def.filter.groupIndex = static_cast<int16>(groupIndex);
    def.userData.pointer = UserPointer(this);
    // CreateFixture clones the shape, so the local circle and polygon may go out of scope.
    fixtures_.push_back(body.CreateFixture(&def));
}

void Collider::DestroyFixtures() {
    // The list is emptied before the loop, so a ForgetFixture call during it cannot disturb the
    // iteration.
    for (b2Fixture* fixture : std::exchange(fixtures_, {})) {
        fixture->GetBody()->DestroyFixture(fixture);
    }
    if (ownBody_) {
        // Comes after the fixtures, because destroying a body frees its fixtures as well.
        world_->World().DestroyBody(ownBody_);
        ownBody_ = nullptr;
    }
    if (RigidBody* rigidBody = attachedBody_.Get()) {
        rigidBody->RefreshMass();
    }
    attachedBody_ = nullptr;
}

// Drops the pointer without destroying the fixture, so DestroyFixtures will not touch it later; an
// unknown fixture changes nothing.
void Collider::ForgetFixture(b2Fixture* fixture) {
    std::erase(fixtures_, fixture);
}

} // namespace Engine
