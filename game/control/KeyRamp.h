#pragma once

namespace Game {

// Keys give only 0 or full, and a ragdoll stands only when it is lifted by about two thirds of full force,
// so keys as they come either fly a fighter into the ceiling or drop it. Keys and pads therefore steer
// through this ramp, as a platform's input axis does: a held key leans in over a fraction of a second and
// lets go quickly; up lifts and, once let go, keeps the fighter hovering at the height it had; down drops it
// and leaves it standing until up is pressed again. An on-screen joystick or a script is read as it is.
class KeyRamp {
public:
    // The side push from the keys' value, one physics step later.
    float Horizontal(float device, float stepTime);
    // The lift from the keys' value; height and verticalSpeed are the steered part's, hoverLift the share of
    // full lift that carries the fighter against gravity.
    float Vertical(float device, float stepTime, float height, float verticalSpeed, float hoverLift);
    bool Hovering() const { return hovering_; }
    void Reset();

private:
    float side_ = 0.0f;
    float lift_ = 0.0f;
    bool hovering_ = false;
    float holdHeight_ = 0.0f;
};

} // namespace Game
