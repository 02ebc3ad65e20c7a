#include "game/hud/CameraShake.h"

#include "engine/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "engine/maths/PortableMath.h"
#include "engine/render/Camera.h"
#include "game/camera/Camera2DFollow.h"
#include "game/progress/GameData.h"

#include <algorithm>
#include <cmath>

namespace Game {

Engine::Handle<CameraShake> CameraShake::instance;

namespace {

constexpr float TwoPi = 6.2831853f;
// The vertical wobble runs at another rate and phase than the horizontal one, so the two never line up
// into a diagonal swing.
constexpr float VerticalRate = 1.37f;
constexpr float VerticalPhase = 1.1f;

float RealDeltaTime() {
    return Engine::Runtime::Current().GetTime().unscaledDeltaTime;
}

} // namespace

CameraShake* CameraShake::Instance() {
    return Engine::Singleton::Find(instance);
}

void CameraShake::Kick(float amount) {
    CameraShake* shake = Instance();
    if (!shake || !GameData::Instance()->screenEffects) {
        return;
    }
    // Kicks add up but stop at full strength: 0.7 plus a kick of 0.5 gives 1.0, not 1.2.
    shake->strength = std::min(1.0f, shake->strength + std::clamp(amount, 0.0f, 1.0f));
}

void CameraShake::OnFirstFrame() {
    if (Camera2DFollow* follow = Camera2DFollow::Find()) {
        follow_ = follow;
        camera_ = follow->Object().GetComponent<Engine::Camera>();
    }
}

Engine::Camera* CameraShake::BattleCamera() {
    return camera_.Get();
}

void CameraShake::OnFrame(float /*deltaTime*/) {
    TakeBack();
}

void CameraShake::Settle() {
    TakeBack();
    strength = 0.0f;
}

void CameraShake::TakeBack() {
    if (Engine::Camera* camera = BattleCamera(); camera && (applied_.x != 0.0f || applied_.y != 0.0f)) {
        // Subtracting, rather than restoring a saved position, keeps any move made by other code
        // since the offset was added.
        camera->Object().SetPosition(camera->Object().Position() - applied_);
    }
    // Cleared even without a camera, so a repeated call takes nothing back twice.
    applied_ = {};
}

void CameraShake::OnLateFrame(float /*deltaTime*/) {
    Engine::Camera* camera = BattleCamera();
    // The switch may be turned off in the middle of a shake.
    if (!GameData::Instance()->screenEffects) {
        strength = 0.0f;
    }
    if (!camera || strength <= 0.0f) {
        return;
    }
    const float step = RealDeltaTime();
    clock_ += step;
    const float size = maxShare * camera->orthographicSize * strength * strength;
    applied_ = {size * Engine::Sin(TwoPi * frequency * clock_),
                size * Engine::Sin(TwoPi * frequency * VerticalRate * clock_ + VerticalPhase)};
    // A view resting against a wall or the floor shakes along it, never past it.
    if (const Camera2DFollow* follow = follow_.Get()) {
        applied_ = follow->WithinWalls(applied_);
    }
    camera->Object().SetPosition(camera->Object().Position() + applied_);
    strength = std::max(0.0f, strength - settleRate * step);
}

} // namespace Game
