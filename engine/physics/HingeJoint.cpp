/*
 * Wraps a Box2D revolute joint. The public fields are the lasting settings, with angles in
 * degrees, which Make converts to radians whenever the joint is built; the setters store a value
 * there and also pass it to the joint if one is live, so a change works before and after joining.
 * Writing a field directly reaches only the next joint that is made.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/physics/Box2DConvert.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <utility>

namespace Engine {

namespace {

// The cast is unchecked and holds because Make creates nothing but revolute joints.
b2RevoluteJoint* Revolute(b2Joint* joint) {
    return static_cast<b2RevoluteJoint*>(joint);
}

} // namespace

b2Joint* HingeJoint::Make(b2World& world, b2Body& connected, b2Body& own, const Frame& frame) {
    if (lowerAngle > upperAngle) {
        Log::Warning(Label() + ": lowerAngle is above upperAngle; they are swapped");
        // The fields themselves are swapped, so 90 and 10 stay 10 and 90 for later joints.
        std::swap(lowerAngle, upperAngle);
    }
    b2RevoluteJointDef def;
    Prepare(def, connected, own);
    def.localAnchorA = ToB2(frame.connectedAnchor);
    def.localAnchorB = ToB2(frame.ownAnchor);
    def.referenceAngle = frame.referenceAngle;
    def.enableLimit = useLimits;
    def.lowerAngle = lowerAngle * DegToRad;
    def.upperAngle = upperAngle * DegToRad;
    def.enableMotor = useMotor;
    def.motorSpeed = motorSpeed * DegToRad;
    def.maxMotorTorque = maxMotorTorque;
    return world.CreateJoint(&def);
}

float HingeJoint::JointAngle() const {
    return LiveJoint() ? Revolute(LiveJoint())->GetJointAngle() * RadToDeg : 0.0f;
}

void HingeJoint::SetUseMotor(bool use) {
    useMotor = use;
    if (LiveJoint()) {
        Revolute(LiveJoint())->EnableMotor(use);
    }
}

void HingeJoint::SetMotorSpeed(float degreesPerSecond) {
    motorSpeed = degreesPerSecond;
    if (LiveJoint()) {
        Revolute(LiveJoint())->SetMotorSpeed(degreesPerSecond * DegToRad);
    }
}

void HingeJoint::SetLimits(bool use, float lower, float upper) {
    useLimits = use;
    // Box2D asserts that the lower limit is not above the upper, so they are ordered first.
    lowerAngle = std::min(lower, upper);
    upperAngle = std::max(lower, upper);
    if (LiveJoint()) {
        Revolute(LiveJoint())->EnableLimit(use);
        Revolute(LiveJoint())->SetLimits(lowerAngle * DegToRad, upperAngle * DegToRad);
    }
}

} // namespace Engine
