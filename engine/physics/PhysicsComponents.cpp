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

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Describe<RigidBody>("RigidBody")
        .Field("bodyType", &RigidBody::bodyType)
        .Field("mass", &RigidBody::mass)
        .Field("linearDrag", &RigidBody::linearDrag)
        .Field("angularDrag", &RigidBody::angularDrag)
        .Field("gravityScale", &RigidBody::gravityScale)
        .Field("fixedRotation", &RigidBody::fixedRotation)
        .Field("bullet", &RigidBody::bullet)
        .Field("maxSpeed", &RigidBody::maxSpeed)
        .Field("maxAngularSpeed", &RigidBody::maxAngularSpeed);

    registry.Describe<Collider>("Collider")
        .Field("isTrigger", &Collider::isTrigger)
        .Field("friction", &Collider::friction)
        .Field("bounciness", &Collider::bounciness)
        .Field("density", &Collider::density)
        .Field("offset", &Collider::offset)
        .Field("categoryBits", &Collider::categoryBits)
        .Field("maskBits", &Collider::maskBits)
        .Field("groupIndex", &Collider::groupIndex);
    registry.Describe<BoxCollider, Collider>("BoxCollider")
        .Field("size", &BoxCollider::size)
        .Field("angle", &BoxCollider::angle);
    registry.Describe<CircleCollider, Collider>("CircleCollider").Field("radius", &CircleCollider::radius);
    registry.Describe<PolygonCollider, Collider>("PolygonCollider").Field("points", &PolygonCollider::points);
    registry.Describe<CapsuleCollider, Collider>("CapsuleCollider")
        .Field("size", &CapsuleCollider::size)
        .Field("direction", &CapsuleCollider::direction);

    registry.Describe<Joint>("Joint")
        .Field("connectedBody", &Joint::connectedBody)
        .Field("anchor", &Joint::anchor)
        .Field("connectedAnchor", &Joint::connectedAnchor)
        .Field("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor)
        .Field("enableCollision", &Joint::enableCollision);
    registry.Describe<HingeJoint, Joint>("HingeJoint")
        .Field("useLimits", &HingeJoint::useLimits)
        .Field("lowerAngle", &HingeJoint::lowerAngle)
        .Field("upperAngle", &HingeJoint::upperAngle)
        .Field("useMotor", &HingeJoint::useMotor)
        .Field("motorSpeed", &HingeJoint::motorSpeed)
        .Field("maxMotorTorque", &HingeJoint::maxMotorTorque);
    registry.Describe<FixedJoint, Joint>("FixedJoint")
        .Field("frequency", &FixedJoint::frequency)
        .Field("dampingRatio", &FixedJoint::dampingRatio);
    registry.Describe<RelativeJoint, Joint>("RelativeJoint")
        .Field("maxForce", &RelativeJoint::maxForce)
        .Field("maxTorque", &RelativeJoint::maxTorque)
        .Field("correctionFactor", &RelativeJoint::correctionFactor)
        .Field("linearOffset", &RelativeJoint::linearOffset)
        .Field("angularOffset", &RelativeJoint::angularOffset)
        .Field("autoConfigureOffset", &RelativeJoint::autoConfigureOffset);
}

} // namespace Engine
