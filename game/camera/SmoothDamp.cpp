#include "game/camera/SmoothDamp.h"

#include <algorithm>
#include <cmath>

namespace Game {

using Engine::Vector2;

Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float deltaTime) {
    // A stopped clock (a pause, the knock-out replay) moves nothing; the sums below would still round the
    // position by a bit each frame.
    if (deltaTime <= 0.0f) {
        return current;
    }
    // A smoothing time of zero would divide by zero; the shortest one still arrives within a frame.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // The exponential decay to third order, good for any frame time the game runs at.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector2 change = current - target;
    const Vector2 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vector2 output = target + (change + temp) * decay;
    // Passing the target means overshooting: stop on it instead.
    if (Vector2::Dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = {};
    }
    return output;
}

} // namespace Game
