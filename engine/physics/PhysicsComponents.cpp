/*
 * Lists for the component registry the fields of rigid bodies, colliders and joints, each tied to
 * a name and a member, many with a range of allowed values. Ranges used by several fields are
 * constants at the top; one-off ranges stand beside their field. Collider and Joint are described
 * before the shapes and joints built on them, which name their base as second type and list just
 * the fields they add.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/RelativeJoint.h"
#include "engine/physics/RigidBody.h"

namespace Engine {

namespace {

// Box2D is tuned for objects from centimetres to tens of metres; sizes far outside that trip its
// assertions (time of impact, polygon area) instead of failing politely.
constexpr FieldRange ShapeSize{0.001, 1000.0};
// For positions and offsets rather than sizes, so zero and negative values are allowed, unlike in
// ShapeSize.
constexpr FieldRange Extent{-10000.0, 10000.0};
// Category and mask bits are 16 bits wide in Box2D; a larger number would lose its upper bits, so
// 0x10001 would end up as 1.
constexpr FieldRange FilterBits{0, 0xFFFF};
constexpr double MaxMass = 10000.0;
constexpr double MaxDensity = 100000.0;
constexpr double MaxDrag = 1000.0;
constexpr double MaxGravityScale = 100.0;
constexpr double MaxFriction = 100.0;
// Bounds torques as well as forces: the hinge's motor torque and both limits of RelativeJoint.
constexpr double MaxJointForce = 1.0e6;

} // namespace

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    // A negative gravityScale is allowed and makes a body fall upwards. The two speed caps are
    // given no range here.
    registry.Describe<RigidBody>("RigidBody")
        .Field("bodyType", &RigidBody::bodyType, {0, 2})
        .Field("mass", &RigidBody::mass, {0, MaxMass})
        .Field("linearDrag", &RigidBody::linearDrag, {0, MaxDrag})
        .Field("angularDrag", &RigidBody::angularDrag, {0, MaxDrag})
        .Field("gravityScale", &RigidBody::gravityScale, {-MaxGravityScale, MaxGravityScale})
        .Field("fixedRotation", &RigidBody::fixedRotation)
        .Field("bullet", &RigidBody::bullet)
        .Field("maxSpeed", &RigidBody::maxSpeed)
        .Field("maxAngularSpeed", &RigidBody::maxAngularSpeed);

    // groupIndex has no FilterBits range because groups are signed:
    // PhysicsWorld::NewCollisionGroup hands out -1 down to -32767, and a range from 0 would shut
    // those out.
    registry.Describe<Collider>("Collider")
        .Field("isTrigger", &Collider::isTrigger)
        .Field("friction", &Collider::friction, {0, MaxFriction})
        .Field("bounciness", &Collider::bounciness, {0, 1})
        .Field("density", &Collider::density, {0, MaxDensity})
        .Field("offset", &Collider::offset, Extent)
        .Field("categoryBits", &Collider::categoryBits, FilterBits)
        .Field("maskBits", &Collider::maskBits, FilterBits)
        .Field("groupIndex", &Collider::groupIndex);
    registry.Describe<BoxCollider, Collider>("BoxCollider")
        .Field("size", &BoxCollider::size, ShapeSize)
        .Field("angle", &BoxCollider::angle);
    registry.Describe<CircleCollider, Collider>("CircleCollider")
        .Field("radius", &CircleCollider::radius, ShapeSize);
    // Points are coordinates, so they take Extent and not ShapeSize. Their number is not limited
    // here; PolygonCollider::Pieces deals with fewer than three.
    registry.Describe<PolygonCollider, Collider>("PolygonCollider")
        .Field("points", &PolygonCollider::points, Extent);
    registry.Describe<CapsuleCollider, Collider>("CapsuleCollider")
        .Field("size", &CapsuleCollider::size, ShapeSize)
        .Field("direction", &CapsuleCollider::direction, {0, 1});

    // Joint has a pure virtual Make, so no object can be just a Joint; this entry serves the
    // concrete joints below.
    registry.Describe<Joint>("Joint")
        .Field("connectedBody", &Joint::connectedBody)
        .Field("anchor", &Joint::anchor, Extent)
        .Field("connectedAnchor", &Joint::connectedAnchor, Extent)
        .Field("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor)
        .Field("enableCollision", &Joint::enableCollision);
    // Angles and motorSpeed carry a sign and have no range; the torque is a magnitude, so it
    // starts at 0.
    registry.Describe<HingeJoint, Joint>("HingeJoint")
        .Field("useLimits", &HingeJoint::useLimits)
        .Field("lowerAngle", &HingeJoint::lowerAngle)
        .Field("upperAngle", &HingeJoint::upperAngle)
        .Field("useMotor", &HingeJoint::useMotor)
        .Field("motorSpeed", &HingeJoint::motorSpeed)
        .Field("maxMotorTorque", &HingeJoint::maxMotorTorque, {0, MaxJointForce});
    registry.Describe<FixedJoint, Joint>("FixedJoint")
        .Field("frequency", &FixedJoint::frequency, {0, 1000})
        .Field("dampingRatio", &FixedJoint::dampingRatio, {0, 100});
    registry.Describe<RelativeJoint, Joint>("RelativeJoint")
        .Field("maxForce", &RelativeJoint::maxForce, {0, MaxJointForce})
        .Field("maxTorque", &RelativeJoint::maxTorque, {0, MaxJointForce})
        .Field("correctionFactor", &RelativeJoint::correctionFactor, {0, 1})
        .Field("linearOffset", &RelativeJoint::linearOffset, Extent)
        .Field("angularOffset", &RelativeJoint::angularOffset)
        .Field("autoConfigureOffset", &RelativeJoint::autoConfigureOffset);
}

} // namespace Engine
