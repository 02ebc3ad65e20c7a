#include "game/control/KeyRamp.h"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {

// Below this a key or stick counts as let go, as for the force itself.
constexpr float DeadZone = 0.1f;
// Seconds a held key takes from rest to full, and a released one back to rest: a push that starts at once
// but not with a jolt, and stops almost at once, so a tap is a short nudge.
constexpr float SideRiseTime = 0.15f;
constexpr float SideFallTime = 0.08f;
constexpr float LiftRiseTime = 0.25f;
constexpr float LiftFallTime = 0.1f;
// Hovering holds the height up was let go at: this much lift per unit below it, less this much per unit of
// upward speed, so the fighter settles there instead of bobbing.
constexpr float HoldGain = 1.0f;
constexpr float HoldDamping = 0.3f;

float Approach(float value, float target, float step) {
    return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

} // namespace

float KeyRamp::Horizontal(float device, float stepTime) {
    const float target = std::abs(device) < DeadZone ? 0.0f : device;
    // Turning round starts from rest, not from a push the other way.
    if (target * side_ < 0.0f) {
        side_ = 0.0f;
    }
    const bool leaning = std::abs(target) > std::abs(side_);
    side_ = Approach(side_, target, stepTime / (leaning ? SideRiseTime : SideFallTime));
    return side_;
}

float KeyRamp::Vertical(float device, float stepTime, float height, float verticalSpeed, float hoverLift) {
    if (device >= DeadZone) {
        hovering_ = true;
        holdHeight_ = height;
        lift_ = Approach(lift_, device, stepTime / (device > lift_ ? LiftRiseTime : LiftFallTime));
    } else if (device <= -DeadZone) {
        hovering_ = false;
        lift_ = device;
    } else if (hovering_) {
        const float hold = hoverLift + (holdHeight_ - height) * HoldGain - verticalSpeed * HoldDamping;
        lift_ = std::clamp(hold, 0.0f, 1.0f);
    } else {
        lift_ = Approach(lift_, 0.0f, stepTime / LiftFallTime);
    }
    return lift_;
}

void KeyRamp::Reset() {
    *this = KeyRamp{};
}

} // namespace Game
