#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

class b2Body;
class b2Fixture;

namespace Engine {

class PhysicsWorld;
class RigidBody;

// A shape on the body of its own object or of its nearest ancestor with a RigidBody (a weapon's child
// shapes ride on the weapon's body); with no RigidBody above, it makes a static body of its own.
// Box2D shapes do not scale, so the object's scale is baked in whenever the fixtures are made.
class Collider : public Component {
public:
    bool isTrigger = false;
    float friction = 0.4f;
    float bounciness = 0.0f;
    float density = 1.0f;
    Vector2 offset;
    int categoryBits = 1;
    int maskBits = 0xFFFF;
    // Colliders that share a negative group never touch each other: the parts of one fighter.
    int groupIndex = 0;

    void OnEnable() override { Build(); }
    void OnDisable() override { DestroyFixtures(); }
    void OnRemove() override;

    // Makes the fixtures again after code changed the fields or the object's scale.
    void Rebuild();
    RigidBody* AttachedBody() const { return attachedBody_.Get(); }
    size_t FixtureCount() const { return fixtures_.size(); }

    // The box around the shape in its object's own space (offset included, before the object's pose and
    // scale): what a world box is made from each frame without asking the physics. False for a shape with no
    // pieces.
    bool LocalBounds(Vector2& min, Vector2& max) const;

    // Changes the group of fixtures already made too (a fighter is given its own when it is created).
    void SetCollisionGroup(int group);
    // For the physics world: re-runs the contact filter on existing contacts and wakes the body.
    void Refilter();

protected:
    // One convex part of the outline in the object's local space: a polygon, or a circle when it has none.
    // A polygon with a radius is rounded: its outline grows by the radius on every side.
    struct Piece {
        std::vector<Vector2> polygon;
        Vector2 center;
        float radius = 0.0f;
    };

    virtual std::vector<Piece> Pieces() const = 0;
    static Piece Box(Vector2 center, Vector2 size, float degrees = 0.0f);
    // BoxCollider on "Sword", for warnings about the data.
    std::string Label() const;

private:
    friend class DestructionListener;

    void Build();
    void DestroyFixtures();
    void ForgetFixture(b2Fixture* fixture);
    b2Body& TargetBody();
    void AddPiece(b2Body& body, const Piece& piece, const Pose& bodyPose, float radiusScale);

    PhysicsWorld* world_ = nullptr;
    Handle<RigidBody> attachedBody_;
    b2Body* ownBody_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
};

} // namespace Engine
