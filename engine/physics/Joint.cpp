/*
 * Makes and destroys the Box2D joint behind a Joint component. Connecting finds the two bodies,
 * measures how they stand to each other, and passes that frame to the subclass's Make, which
 * builds the actual joint. The frame outlives the Box2D joint, so later connections reuse it until
 * another body is set.
 */
#include "engine/physics/Joint.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"

namespace Engine {

namespace {

Vector2 Scaled(Vector2 v, Vector2 scale) {
    return {v.x * scale.x, v.y * scale.y};
}

} // namespace

std::string Joint::Label() const {
    return Type().Name() + " on \"" + Object().Name() + "\"";
}

// Disconnect has to come first, since Connect returns at once while joint_ is set.
void Joint::SetConnectedBody(RigidBody* body) {
    Disconnect();
    connectedBody = body;
    frame_.reset();
    joinedToBody_ = false;
    Connect();
}

void Joint::Connect() {
    if (joint_ || !IsActiveAndEnabled()) {
        return;
    }
    RigidBody* own = Object().GetComponentInParent<RigidBody>();
    RigidBody* other = connectedBody.Get();
    if (!own || own == other) {
        Log::Warning(Label() +
                     (own ? ": it is connected to its own body" : ": there is no RigidBody on it or above"));
        return;
    }
    // The kept frame was measured in the lost body's space, so its anchor would be wrong against
    // the ground.
    if (!other && joinedToBody_) {
        return;
    }
    own->EnsureBody();
    if (other) {
        other->EnsureBody();
    }
    world_ = own->World();
    b2Body& ownBody = *own->Body();
    b2Body& connected = other ? *other->Body() : world_->Ground();
    if (!frame_) {
        frame_ = Measure(connected, ownBody, *own, other);
    }
    joint_ = Make(world_->World(), connected, ownBody, *frame_);
    joinedToBody_ = other != nullptr;
    // A joint made between two bodies far apart is given way before the first step.
    own->MarkChanged();
    if (other) {
        other->MarkChanged();
    }
}

// frame_ is kept, so bodies that have drifted are pulled back to their first relation.
void Joint::Remake() {
    Disconnect();
    Connect();
}

void Joint::Disconnect() {
    if (joint_) {
        world_->World().DestroyJoint(std::exchange(joint_, nullptr));
    }
}

void Joint::Prepare(b2JointDef& def, b2Body& connected, b2Body& own) {
    // With the connected body as A, Box2D's joint angle is own minus connected, matching
    // referenceAngle.
    def.bodyA = &connected;
    def.bodyB = &own;
    def.collideConnected = enableCollision;
    def.userData.pointer = UserPointer(this);
}

// Taken from the bodies themselves, not the objects, which may be showing an interpolated pose.
Joint::Frame Joint::Measure(b2Body& connected, b2Body& own, const RigidBody& ownBody,
                            const RigidBody* other) const {
    Frame frame;
    // With anchor (1, 0), scale (2, 1) and unrotated bodies, own at (3, 0) and connected at (1,
    // 0), ownAnchor is (2, 0), worldAnchor (5, 0) and the automatic connectedAnchor (4, 0).
    frame.ownAnchor = Scaled(anchor, ownBody.Object().LossyScale());
    const b2Vec2 worldAnchor = own.GetWorldPoint(ToB2(frame.ownAnchor));
    if (autoConfigureConnectedAnchor) {
        frame.connectedAnchor = FromB2(connected.GetLocalPoint(worldAnchor));
    } else {
        frame.connectedAnchor =
            other ? Scaled(connectedAnchor, other->Object().LossyScale()) : connectedAnchor;
    }
    frame.ownOrigin = FromB2(connected.GetLocalPoint(own.GetPosition()));
    frame.referenceAngle = own.GetAngle() - connected.GetAngle();
    return frame;
}

} // namespace Engine
