#include "game/camera/Camera2DFollow.h"

#include "engine/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/ai/EnemyAI.h"
#include "game/camera/SmoothDamp.h"
#include "game/control/PlayerController.h"
#include "game/fighter/StickMan.h"
#include "game/level/LevelManager.h"

#include <algorithm>
#include <cmath>

namespace Game {

using Engine::Handle;
using Engine::Vector2;

namespace {

// A controller counts as a living fighter unless the fighter it steers has died.
bool Living(const Engine::Component& controller) {
    const StickMan* fighter = controller.Object().GetComponentInParent<StickMan>();
    return !fighter || !fighter->Dead;
}

// Blends one list of controllers into the running centre. The counter starts at 1 and grows before every
// division, dead fighters included, so this is a weighted blend that favours later entries, not a mean.
template <class Controller>
void BlendList(const std::vector<Handle<Controller>>& list, Vector2& centre, float& spread, float* viewSize) {
    int counter = 1;
    for (const Handle<Controller>& entry : list) {
        if (!entry) {
            continue;
        }
        ++counter;
        if (Living(*entry)) {
            const Vector2 position = entry->Object().Position();
            centre = (centre + position) / static_cast<float>(counter);
            spread = std::max(spread, Vector2::Distance(centre, position));
        }
        if (viewSize) {
            *viewSize = spread + 2.0f;
        }
    }
}

// Moves value toward zero in a straight line by at most step, stopping at zero.
Vector2 MoveTowardZero(Vector2 value, float step) {
    const float length = value.Length();
    return length <= step || length == 0.0f ? Vector2{} : value * ((length - step) / length);
}

} // namespace

Camera2DFollow* Camera2DFollow::Find() {
    return Engine::Runtime::HasCurrent() ? Engine::Runtime::Current().GetScene().FindFirst<Camera2DFollow>()
                                         : nullptr;
}

void Camera2DFollow::OnCreate() {
    cam = Object().GetComponent<Engine::Camera>();
    m_LastTargetPosition = Object().Position();
    m_OffsetZ = Object().Z();
    Object().SetParent(nullptr, true);
}

Vector2 Camera2DFollow::GetVectorPosition() {
    resultVector = {};
    maxDistance = 0.0f;
    if (const LevelManager* level = LevelManager::Instance()) {
        BlendList(level->enemies, resultVector, maxDistance, nullptr);
        BlendList(level->players, resultVector, maxDistance, &curOrthoSize);
    }
    return resultVector;
}

void Camera2DFollow::OnLateFrame(float deltaTime) {
    const Vector2 aim = AimPoint();
    UpdateLookAhead(aim, deltaTime);
    const float smoothTime = ZoomIn ? damping * 0.5f : damping;
    const Vector2 position =
        SmoothDamp(Object().Position(), aim + m_LookAheadPos, m_CurrentVelocity, smoothTime, deltaTime);
    Object().SetPosition(position);
    UpdateViewSize(deltaTime);
    m_LastTargetPosition = position;
}

Vector2 Camera2DFollow::AimPoint() {
    return ZoomIn ? hitPosition : GetVectorPosition();
}

// Compared with where the camera itself was, not where the aim was: a resting target more than the
// threshold to one side keeps the look-ahead set, so the camera sways gently around it.
void Camera2DFollow::UpdateLookAhead(Vector2 aim, float deltaTime) {
    const float dx = aim.x - m_LastTargetPosition.x;
    if (std::abs(dx) > lookAheadMoveThreshold) {
        m_LookAheadPos = {std::copysign(lookAheadFactor, dx), 0.0f};
    } else {
        m_LookAheadPos = MoveTowardZero(m_LookAheadPos, deltaTime * lookAheadReturnSpeed);
    }
}

void Camera2DFollow::UpdateViewSize(float deltaTime) {
    Engine::Camera* camera = cam.Get();
    if (!camera) {
        return;
    }
    float goal = minOrthoSize;
    float rate = deltaTime * ZoomSpeed;
    if (!ZoomIn) {
        goal = std::clamp(curOrthoSize, minOrthoSize, maxOrthoSize);
        const LevelManager* level = LevelManager::Instance();
        // Before the fight starts and after it ends the view drifts, twenty times slower.
        if (!level || !level->Active) {
            rate *= 0.05f;
        }
    }
    const float size = camera->orthographicSize;
    camera->orthographicSize = size + (goal - size) * std::clamp(rate, 0.0f, 1.0f);
}

} // namespace Game
