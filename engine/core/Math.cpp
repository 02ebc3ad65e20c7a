/*
 * Wraps and blends angles in degrees, with Pose::Lerp turning its rotation the short way.
 */
#include "engine/core/Math.h"

namespace Engine {

float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees + 180.0f, 360.0f);
    // At -180 the remainder is 0, which becomes 360 and gives 180; 190 leaves 10 and gives -170.
    if (wrapped <= 0.0f) {
        wrapped += 360.0f;
    }
    return wrapped - 180.0f;
}

float LerpDegrees(float from, float to, float t) {
    return from + WrapDegrees(to - from) * t;
}

Pose Pose::Lerp(const Pose& from, const Pose& to, float t) {
    return {Vector2::Lerp(from.position, to.position, t), LerpDegrees(from.rotation, to.rotation, t)};
}

} // namespace Engine
