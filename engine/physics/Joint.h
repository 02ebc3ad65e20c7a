#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <optional>
#include <string>

class b2Body;
class b2Joint;
class b2World;
struct b2JointDef;

namespace Engine {

class PhysicsWorld;
class RigidBody;

// Ties the RigidBody on this object (or its nearest ancestor) to another body, or to the world when
// connectedBody is empty. Box2D joints cannot be switched off, so switching the component off destroys
// the Box2D joint and switching it on makes it again, from where the bodies were when first joined.
class Joint : public Component {
public:
    Handle<RigidBody> connectedBody;
    // In the own body's local space (scaled like the object's shapes).
    Vector2 anchor;
    // In the connected body's local space, or in world space when connected to the world.
    Vector2 connectedAnchor;
    // Takes connectedAnchor from where the anchor is when the bodies are first joined.
    bool autoConfigureConnectedAnchor = true;
    bool enableCollision = false;

    void OnEnable() override { Connect(); }
    void OnDisable() override { Disconnect(); }
    void OnRemove() override { Disconnect(); }

    // Joins another body (nullptr: the world), measuring the joint afresh.
    void SetConnectedBody(RigidBody* body);
    bool IsConnected() const { return joint_ != nullptr; }
    // Makes the Box2D joint afresh where it was: Box2D keeps a joint's impulses from step to step, and once
    // they are not finite they would undo any repair of the bodies.
    void Remake();

protected:
    // The joint as measured when the bodies were first joined; Box2D's body A is the connected one.
    struct Frame {
        Vector2 connectedAnchor;
        Vector2 ownAnchor;
        // The own body's origin in the connected body's frame.
        Vector2 ownOrigin;
        // Own angle minus connected angle, in radians.
        float referenceAngle = 0.0f;
    };

    virtual b2Joint* Make(b2World& world, b2Body& connected, b2Body& own, const Frame& frame) = 0;
    // Fills in what every kind of Box2D joint needs.
    void Prepare(b2JointDef& def, b2Body& connected, b2Body& own);
    b2Joint* LiveJoint() const { return joint_; }
    std::string Label() const;

private:
    friend class DestructionListener;

    void Connect();
    void Disconnect();
    void ForgetJoint() { joint_ = nullptr; }
    Frame Measure(b2Body& connected, b2Body& own, const RigidBody& ownBody, const RigidBody* other) const;

    PhysicsWorld* world_ = nullptr;
    b2Joint* joint_ = nullptr;
    std::optional<Frame> frame_;
    // Once joined to a body that is later removed, the joint stays off rather than fall back to the world.
    bool joinedToBody_ = false;
};

} // namespace Engine
