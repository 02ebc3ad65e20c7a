#pragma once

#include "engine/core/Math.h"

namespace Engine {

// What a scene object asks of the physics body that owns its world pose. Kept abstract so the
// object tree does not depend on the physics engine.
class BodyPose {
public:
    virtual ~BodyPose() = default;
    // The pose that the current phase of the frame should see: the body itself during physics steps
    // and contacts, the interpolated pose during frame and late steps. Asked many times a frame, so the
    // frame's pose, once held, is read without a call.
    Pose CurrentPose() const { return held_ ? heldPose_ : PoseNow(); }
    // Moves the body there at once, with no interpolation from where it was.
    virtual void TeleportTo(const Pose& pose) = 0;

protected:
    // The pose the current phase should see, worked out when none is held.
    virtual Pose PoseNow() const = 0;
    // Held until the body moves or the next physics step begins.
    void HoldPose(const Pose& pose) {
        heldPose_ = pose;
        held_ = true;
    }
    void ReleasePose() { held_ = false; }

private:
    Pose heldPose_;
    bool held_ = false;
};

} // namespace Engine
