/*
 * Eases a scale by a share of the distance left, so growth slows near the target.
 */
#include "game/hud/GrowthStep.h"

#include "engine/core/SceneObject.h"

#include <algorithm>

namespace Game {

namespace {
// Shrinking steps may never land exactly on the target, so this tolerance ends the growth.
constexpr float ArrivedDistance = 0.00001f;
}

bool GrowthStep(Engine::SceneObject& object, float factor, float speed, float deltaTime) {
    const Engine::Vector2 target{factor, factor};
    const float share = std::clamp(deltaTime * speed, 0.0f, 1.0f);
    object.SetLocalScale(Engine::Vector2::Lerp(object.LocalScale(), target, share));
    return Engine::Vector2::Distance(object.LocalScale(), target) <= ArrivedDistance;
}

} // namespace Game
