#include "bench/Box2DMirror.h"

#include <unordered_map>

namespace Bench {

namespace {

b2BodyDef BodyDefinition(const b2Body& body) {
    b2BodyDef definition;
    definition.type = body.GetType();
    definition.position = body.GetPosition();
    definition.angle = body.GetAngle();
    definition.linearVelocity = body.GetLinearVelocity();
    definition.angularVelocity = body.GetAngularVelocity();
    definition.linearDamping = body.GetLinearDamping();
    definition.angularDamping = body.GetAngularDamping();
    definition.fixedRotation = body.IsFixedRotation();
    definition.bullet = body.IsBullet();
    definition.gravityScale = body.GetGravityScale();
    definition.awake = body.IsAwake();
    return definition;
}

void CopyFixtures(const b2Body& from, b2Body& to) {
    for (const b2Fixture* fixture = from.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        b2FixtureDef definition;
        definition.shape = fixture->GetShape();
        definition.density = fixture->GetDensity();
        definition.friction = fixture->GetFriction();
        definition.restitution = fixture->GetRestitution();
        definition.isSensor = fixture->IsSensor();
        definition.filter = fixture->GetFilterData();
        to.CreateFixture(&definition);
    }
    b2MassData mass;
    from.GetMassData(&mass);
    to.SetMassData(&mass);
}

// The game's hinge, fixed and relative joints; anything else is left out of the mirror.
void CopyJoint(b2Joint& joint, b2World& world, const std::unordered_map<const b2Body*, b2Body*>& bodies) {
    b2Body* a = bodies.at(joint.GetBodyA());
    b2Body* b = bodies.at(joint.GetBodyB());
    if (joint.GetType() == e_revoluteJoint) {
        auto& hinge = static_cast<b2RevoluteJoint&>(joint);
        b2RevoluteJointDef definition;
        definition.Initialize(a, b, hinge.GetAnchorA());
        definition.localAnchorA = hinge.GetLocalAnchorA();
        definition.localAnchorB = hinge.GetLocalAnchorB();
        definition.referenceAngle = hinge.GetReferenceAngle();
        definition.enableLimit = hinge.IsLimitEnabled();
        definition.lowerAngle = hinge.GetLowerLimit();
        definition.upperAngle = hinge.GetUpperLimit();
        definition.collideConnected = hinge.GetCollideConnected();
        world.CreateJoint(&definition);
    } else if (joint.GetType() == e_weldJoint) {
        auto& weld = static_cast<b2WeldJoint&>(joint);
        b2WeldJointDef definition;
        definition.Initialize(a, b, weld.GetAnchorA());
        definition.stiffness = weld.GetStiffness();
        definition.damping = weld.GetDamping();
        world.CreateJoint(&definition);
    } else if (joint.GetType() == e_motorJoint) {
        auto& motor = static_cast<b2MotorJoint&>(joint);
        b2MotorJointDef definition;
        definition.Initialize(a, b);
        definition.linearOffset = motor.GetLinearOffset();
        definition.angularOffset = motor.GetAngularOffset();
        definition.maxForce = motor.GetMaxForce();
        definition.maxTorque = motor.GetMaxTorque();
        definition.correctionFactor = motor.GetCorrectionFactor();
        world.CreateJoint(&definition);
    }
}

} // namespace

std::unique_ptr<b2World> MirrorWorld(b2World& original) {
    auto mirror = std::make_unique<b2World>(original.GetGravity());
    mirror->SetAllowSleeping(original.GetAllowSleeping());
    std::unordered_map<const b2Body*, b2Body*> bodies;
    for (b2Body* body = original.GetBodyList(); body; body = body->GetNext()) {
        const b2BodyDef definition = BodyDefinition(*body);
        b2Body* copy = mirror->CreateBody(&definition);
        CopyFixtures(*body, *copy);
        bodies[body] = copy;
    }
    for (b2Joint* joint = original.GetJointList(); joint; joint = joint->GetNext()) {
        CopyJoint(*joint, *mirror, bodies);
    }
    return mirror;
}

} // namespace Bench
