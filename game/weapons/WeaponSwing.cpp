#include "game/weapons/WeaponSwing.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/HingeJoint.h"
#include "game/combat/FightState.h"
#include "game/weapons/Weapon.h"

namespace Game {

namespace {

// The swing turns back this close to a limit, before the limit stops it dead.
constexpr float TurnMargin = 5.0f;

// Like the steering, the hand rests before the fight starts and after it ends, so the swing's pull on the arm
// does not move a fighter during the countdown.
bool FightOn() {
    const FightState* fight = FightState::Current();
    return !fight || (fight->Active && !fight->Completed);
}

} // namespace

void WeaponSwing::OnPhysicsStep(float /*stepTime*/) {
    const Weapon* weapon = Object().GetComponent<Weapon>();
    Engine::HingeJoint* hinge = weapon ? weapon->joint.Get() : nullptr;
    if (!hinge) {
        return;
    }
    const bool swinging = weapon->picked() && hinge->Enabled() && hinge->useLimits && FightOn();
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
