#include "game/control/PlayerController.h"

#include "engine/core/SceneObject.h"
#include "engine/input/InputAxes.h"
#include "engine/physics/RigidBody.h"
#include "game/fighter/StickMan.h"

#include <cmath>

namespace Game {

namespace {

// Below this an axis gives no force, so a resting thumb does not drift the fighter.
constexpr float DeadZone = 0.1f;
// Pressing down further than this share of liftForce only settles the fighter with a small fixed push,
// whatever liftForce is: slamming a ragdoll into the floor would look broken.
constexpr float DownShare = 0.2f;
constexpr float DownForce = 0.2f;

} // namespace

void PlayerController::OnFirstFrame() {
    body = Object().GetComponent<Engine::RigidBody>();
    stickman = Object().Root()->GetComponent<StickMan>();
    playerStringAxis = secondPlayer ? "P2" : "P1";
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

void PlayerController::OnPhysicsStep(float /*stepTime*/) {
    if (FighterDead() || !active) {
        return;
    }
    Steer(Engine::InputAxes::Get(AxisName("Horizontal")), Engine::InputAxes::Get(AxisName("Vertical")));
    if (body) {
        body->AddForce(upForce + sideForce);
    }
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
