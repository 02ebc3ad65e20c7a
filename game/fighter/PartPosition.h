#pragma once

#include "engine/core/BodyPose.h"
#include "engine/core/SceneObject.h"

namespace Game {

// Where a part is this frame, the same point as its Position(). A part moved by its own body is wherever the
// body is, whatever its parents do, so asking the body skips the walk up the tree (and the parents' own
// interpolation) that Position() makes on the way.
inline Engine::Vector2 PartPosition(const Engine::SceneObject& part) {
    const Engine::BodyPose* body = part.GetBodyPose();
    return body ? body->CurrentPose().position : part.Position();
}

} // namespace Game
