/*
 * Copies a live Box2D world once, at construction, and then steps the copy on its own. Bodies go
 * first, each with its fixtures and mass, then the joints, which need both copied bodies to exist.
 * Collision questions are passed back to the original world's filter about the original fixtures,
 * so that world must stay alive while the copy steps. Each step first pushes the steered bodies
 * toward their targets, then advances the copied world.
 */
#include "bench/Box2DMirror.h"

#include <algorithm>

namespace Bench {

namespace {

// The computer's chase (the enemy steering of the game): full sideways stick toward the target, lift toward
// a point 3 units above it, at least a little, holding back when the target is straight above.
constexpr float HeightAbove = 3.0f;
// A half width: sideways distances under 1.5 on either side count as straight above.
constexpr float ReachBelow = 1.5f;
// Negative, so a positive lift force becomes a slight downward push.
constexpr float HoldBackLift = -0.05f;
constexpr float MinimumLift = 0.1f;

// Reads the body's state at this moment, velocities and sleep included, so the copy carries on
// mid-motion.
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
    definition.enabled = body.IsEnabled();
    return definition;
}

void CopyFixtures(b2Body& from, b2Body& to, std::unordered_map<const b2Fixture*, b2Fixture*>& originals) {
    for (b2Fixture* fixture = from.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        b2FixtureDef definition;
        definition.shape = fixture->GetShape();
        definition.density = fixture->GetDensity();
        definition.friction = fixture->GetFriction();
        definition.restitution = fixture->GetRestitution();
        definition.isSensor = fixture->IsSensor();
        definition.filter = fixture->GetFilterData();
        // Keyed by the copy, because the filter is handed copied fixtures and has to find their
        // originals.
        originals[to.CreateFixture(&definition)] = fixture;
    }
    // Must follow the fixtures: creating one with density recomputes the body's mass, which would
    // replace a mass the original had set by hand.
    b2MassData mass;
    from.GetMassData(&mass);
    to.SetMassData(&mass);
}

// The game's hinge, fixed and relative joints; anything else is left out of the mirror.
void CopyJoint(b2Joint& joint, b2World& world, const std::unordered_map<const b2Body*, b2Body*>& bodies) {
    // Box2D calls a joint enabled only when both of its bodies are.
    if (!joint.IsEnabled()) {
        return;
    }
    b2Body* a = bodies.at(joint.GetBodyA());
    b2Body* b = bodies.at(joint.GetBodyB());
    if (joint.GetType() == e_revoluteJoint) {
        auto& hinge = static_cast<b2RevoluteJoint&>(joint);
        b2RevoluteJointDef definition;
        definition.Initialize(a, b, hinge.GetAnchorA());
        // Initialize takes the anchors and zero angle from the current pose. The original's values
        // replace them, so the limits keep their meaning for a hinge that is already bent.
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
        // Replaces the offsets Initialize measured from the current pose, so the joint still pulls
        // toward its original target.
        definition.linearOffset = motor.GetLinearOffset();
        definition.angularOffset = motor.GetAngularOffset();
        definition.maxForce = motor.GetMaxForce();
        definition.maxTorque = motor.GetMaxTorque();
        definition.correctionFactor = motor.GetCorrectionFactor();
        world.CreateJoint(&definition);
    }
}

} // namespace

bool MirrorWorld::Filter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const auto first = originals.find(a);
    const auto second = originals.find(b);
    // Without an original filter, or for a fixture not in the map, Box2D's default rule on the
    // copied filter data decides.
    if (!original || first == originals.end() || second == originals.end()) {
        return b2ContactFilter::ShouldCollide(a, b);
    }
    return original->ShouldCollide(first->second, second->second);
}

MirrorWorld::MirrorWorld(b2World& original, const std::vector<Steered>& steered)
    : world_(std::make_unique<b2World>(original.GetGravity())) {
    filter_.original = original.GetContactManager().m_contactFilter;
    // The world keeps only this pointer; filter_ is declared before world_ and so is destroyed
    // after it.
    world_->SetContactFilter(&filter_);
    world_->SetAllowSleeping(original.GetAllowSleeping());
    std::unordered_map<const b2Body*, b2Body*> bodies;
    for (b2Body* body = original.GetBodyList(); body; body = body->GetNext()) {
        const b2BodyDef definition = BodyDefinition(*body);
        b2Body* copy = world_->CreateBody(&definition);
        CopyFixtures(*body, *copy, filter_.originals);
        bodies[body] = copy;
    }
    for (b2Joint* joint = original.GetJointList(); joint; joint = joint->GetNext()) {
        CopyJoint(*joint, *world_, bodies);
    }
    for (const Steered& each : steered) {
        // Both bodies must belong to the original world, or at() throws.
        pushes_.push_back({bodies.at(each.body), bodies.at(each.target), each.liftForce, each.moveForce});
    }
}

void MirrorWorld::Step(float stepTime, int velocityIterations, int positionIterations) {
    for (const Push& push : pushes_) {
        const b2Vec2 own = push.body->GetPosition();
        const b2Vec2 target = push.target->GetPosition();
        const float dx = target.x - own.x;
        const float dy = target.y - own.y;
        // Within one unit the sideways push shrinks with the distance, so dx = 0.5 gives half of
        // moveForce.
        const float h = std::clamp(dx, -1.0f, 1.0f);
        // With dy = 4, dx = 0.5 gives -0.05 but dx = 2 gives full lift, 1. With dy = -2.5 the lift
        // is 0.5, and with dy = -5 it is held at 0.1.
        const float v = dy > HeightAbove && std::abs(dx) < ReachBelow
                            ? HoldBackLift
                            : std::clamp(dy + HeightAbove, MinimumLift, 1.0f);
        // Box2D clears forces after a step by default, so the push is repeated every step; true
        // wakes a sleeping body.
        push.body->ApplyForceToCenter({h * push.moveForce, v * push.liftForce}, true);
    }
    world_->Step(stepTime, velocityIterations, positionIterations);
}

int MirrorWorld::AwakeBodies() const {
    int awake = 0;
    for (const b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
        // Static and kinematic bodies are left out, whatever their awake flag says.
        awake += body->GetType() == b2_dynamicBody && body->IsAwake() ? 1 : 0;
    }
    return awake;
}

} // namespace Bench
