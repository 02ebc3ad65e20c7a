#include "engine/core/Math.h"

namespace Engine {

float WrapDegrees(float degrees) {
    const float shifted = degrees + 180.0f;
    // Within one turn the remainder is the number itself, so the division is only needed beyond it.
    if (shifted > 0.0f && shifted < 360.0f) {
        return shifted - 180.0f;
    }
    float wrapped = std::fmod(shifted, 360.0f);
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
