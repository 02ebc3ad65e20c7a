/*
 * Builds a Box2D motor joint from the component's fields and passes later offset changes on to the
 * live joint. Angles are held in degrees and become radians on the way to Box2D.
 */
#include "engine/physics/RelativeJoint.h"

#include "engine/physics/Box2DConvert.h"

#include <algorithm>

namespace Engine {

namespace {

b2MotorJoint* Motor(b2Joint* joint) {
    return static_cast<b2MotorJoint*>(joint);
}

} // namespace

b2Joint* RelativeJoint::Make(b2World& world, b2Body& connected, b2Body& own, const Frame& frame) {
    if (autoConfigureOffset) {
        linearOffset = frame.ownOrigin;
        angularOffset = frame.referenceAngle * RadToDeg;
    }
    b2MotorJointDef def;
    Prepare(def, connected, own);
    def.linearOffset = ToB2(linearOffset);
    def.angularOffset = angularOffset * DegToRad;
    // Only the definition is clamped, the fields keep what was set: a correctionFactor of 1.5
    // joins as 1.
    def.maxForce = std::max(maxForce, 0.0f);
    def.maxTorque = std::max(maxTorque, 0.0f);
    def.correctionFactor = std::clamp(correctionFactor, 0.0f, 1.0f);
    return world.CreateJoint(&def);
}

// The flag covers both offsets, so after this call a later Make also takes angularOffset as it
// stands.
void RelativeJoint::SetLinearOffset(Vector2 offset) {
    linearOffset = offset;
    autoConfigureOffset = false;
    if (LiveJoint()) {
        Motor(LiveJoint())->SetLinearOffset(ToB2(offset));
    }
}

void RelativeJoint::SetAngularOffset(float degrees) {
    angularOffset = degrees;
    autoConfigureOffset = false;
    if (LiveJoint()) {
        Motor(LiveJoint())->SetAngularOffset(degrees * DegToRad);
    }
}

} // namespace Engine
