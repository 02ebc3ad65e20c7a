#pragma once

#include "engine/core/Math.h"

namespace Game {

// One step of a critically damped spring toward target: it arrives without overshooting, at no speed limit,
// and carries its velocity from step to step. A step of no time moves nothing and keeps the velocity.
Engine::Vector2 SmoothDamp(Engine::Vector2 current, Engine::Vector2 target, Engine::Vector2& velocity,
                           float smoothTime, float deltaTime);

} // namespace Game
