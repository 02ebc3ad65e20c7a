#include "game/weapons/WeaponSwing.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/HingeJoint.h"
#include "game/weapons/Weapon.h"

namespace Game {

namespace {

// The swing turns back this close to a limit, before the limit stops it dead.
constexpr float TurnMargin = 5.0f;

} // namespace

void WeaponSwing::OnPhysicsStep(float /*stepTime*/) {
    const Weapon* weapon = Object().GetComponent<Weapon>();
    Engine::HingeJoint* hinge = weapon ? weapon->joint.Get() : nullptr;
    if (!hinge) {
        return;
    }
    const bool swinging = weapon->picked() && hinge->Enabled() && hinge->useLimits;
    if (hinge->useMotor != swinging) {
        hinge->SetUseMotor(swinging);
    }
    if (!swinging) {
        return;
    }
    const float angle = hinge->JointAngle();
    if (angle >= hinge->upperAngle - TurnMargin) {
        direction_ = -1.0f;
    } else if (angle <= hinge->lowerAngle + TurnMargin) {
        direction_ = 1.0f;
    }
    hinge->SetMotorSpeed(direction_ * swingSpeed);
}

} // namespace Game
