#include "game/control/PlayerController.h"

#include "engine/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputAxes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/control/FightTape.h"
#include "game/fighter/StickMan.h"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {

// Below this an axis gives no force, so a resting thumb does not drift the fighter.
constexpr float DeadZone = 0.1f;
// Pressing down further than this share of liftForce only settles the fighter with a small fixed push,
// whatever liftForce is: slamming a ragdoll into the floor would look broken.
constexpr float DownShare = 0.2f;
constexpr float DownForce = 0.2f;
// A thumb on a stick steers in whole hundredths: finer than a thumb can place it, the numbers a match between
// devices sends, and a step of a person's steering kept in a byte or two by a replay. A script (a bot, the
// match's own axes) is read as it is written.
constexpr float AxisSteps = 100.0f;

float Hundredths(float axis) {
    // Toward rest: a stick short of the dead zone stays short of it.
    const float steps = std::trunc(std::clamp(axis, -1.0f, 1.0f) * AxisSteps);
    // +0 for a stick at rest either side of it, so a replay need not keep the sign of nothing.
    return steps == 0.0f ? 0.0f : steps / AxisSteps;
}

float Steps(const std::string& axis) {
    const float value = Engine::InputAxes::Get(axis);
    return Engine::InputAxes::IsScripted(axis) && !Engine::InputAxes::IsPublished(axis) ? value
                                                                                        : Hundredths(value);
}

} // namespace

void PlayerController::OnFirstFrame() {
    body = Object().GetComponent<Engine::RigidBody>();
    stickman = Object().Root()->GetComponent<StickMan>();
    playerStringAxis = axisPrefixes[secondPlayer ? 1 : 0];
}

StickMan* PlayerController::Fighter() {
    if (!stickman) {
        stickman = Object().Root()->GetComponent<StickMan>();
    }
    return stickman.Get();
}

bool PlayerController::FighterDead() const {
    return stickman && stickman->Dead;
}

void PlayerController::OnPhysicsStep(float stepTime) {
    if (FighterDead() || !active) {
        return;
    }
    const Engine::Vector2 axes = ReadAxes(stepTime);
    Steer(axes.x, axes.y);
    if (body) {
        body->AddForce(upForce + sideForce);
    }
}

Engine::Vector2 PlayerController::ReadAxes(float stepTime) {
    const std::string horizontal = AxisName("Horizontal");
    const std::string vertical = AxisName("Vertical");
    const auto direct = [](const std::string& name) {
        return Engine::InputAxes::IsPublished(name) || Engine::InputAxes::IsScripted(name);
    };
    FightTape::Axes read{Steps(horizontal), Steps(vertical), direct(horizontal), direct(vertical)};
    FightTape::Steer(secondPlayer ? 1 : 0, read);
    Engine::Vector2 axes{read.horizontal, read.vertical};
    if (read.directHorizontal) {
        ramp_.Horizontal(0.0f, stepTime);
    } else {
        axes.x = ramp_.Horizontal(axes.x, stepTime);
    }
    if (read.directVertical || !body) {
        // A thumb on the joystick takes over; the keys start from rest when it lets go.
        ramp_.Reset();
    } else {
        axes.y = ramp_.Vertical(axes.y, stepTime, body->Position().y, body->Velocity().y, HoverLift());
    }
    return axes;
}

float PlayerController::HoverLift() {
    if (weight_ < 0.0f) {
        weight_ = 0.0f;
        for (const Engine::RigidBody* part : Object().Root()->GetComponentsInChildren<Engine::RigidBody>()) {
            weight_ += part->Mass() * part->gravityScale;
        }
    }
    const float gravity = std::abs(Engine::Runtime::Current().Physics().Gravity().y);
    return liftForce > 0.0f ? std::clamp(weight_ * gravity / liftForce, 0.0f, 1.0f) : 0.0f;
}

void PlayerController::Steer(float horizontal, float vertical) {
    hAxis = horizontal;
    vAxis = vertical;
    upForce = std::abs(vAxis) < DeadZone ? Engine::Vector2{} : Engine::Vector2{0.0f, vAxis * liftForce};
    if (upForce.y < -DownShare * liftForce) {
        upForce = {0.0f, -DownForce};
    }
    sideForce = std::abs(hAxis) < DeadZone ? Engine::Vector2{} : Engine::Vector2{hAxis * moveForce, 0.0f};
}

} // namespace Game
