#pragma once

#include "engine/core/Math.h"

namespace Engine {

// What a scene object asks of the physics body that owns its world pose. Kept abstract so the
// object tree does not depend on the physics engine.
class BodyPose {
public:
    virtual ~BodyPose() = default;
    // The pose that the current phase of the frame should see: the body itself during physics steps
    // and contacts, the interpolated pose during frame and late steps.
    virtual Pose CurrentPose() const = 0;
    // Moves the body there at once, with no interpolation from where it was.
    virtual void TeleportTo(const Pose& pose) = 0;
};

} // namespace Engine
