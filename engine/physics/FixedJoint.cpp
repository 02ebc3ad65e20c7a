/*
 * Builds a Box2D weld joint from the frame the base class measured.
 */
#include "engine/physics/FixedJoint.h"

#include "engine/physics/Box2DConvert.h"

namespace Engine {

b2Joint* FixedJoint::Make(b2World& world, b2Body& connected, b2Body& own, const Frame& frame) {
    b2WeldJointDef def;
    Prepare(def, connected, own);
    def.localAnchorA = ToB2(frame.connectedAnchor);
    def.localAnchorB = ToB2(frame.ownAnchor);
    def.referenceAngle = frame.referenceAngle;
    // Otherwise stiffness and damping keep the definition's 0, which Box2D treats as a rigid weld.
    if (frequency > 0.0f) {
        b2AngularStiffness(def.stiffness, def.damping, frequency, dampingRatio, &connected, &own);
    }
    return world.CreateJoint(&def);
}

} // namespace Engine
