/*
 * Ties the battle camera's component types to name strings, and the follow's tuning numbers to
 * field names.
 */
#include "game/camera/CameraComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/camera/Camera2DFollow.h"
#include "game/camera/HudMarks.h"

namespace Game {

void RegisterCameraComponents(Engine::ComponentRegistry& registry) {
    // Public members such as curOrthoSize and viewOffset stay out, being values worked out while
    // running. The strings stand apart from the C++ names, so renaming a member does not rename
    // its field.
    registry.Describe<Camera2DFollow>("Camera2DFollow")
        .Field("damping", &Camera2DFollow::damping)
        .Field("lookAheadFactor", &Camera2DFollow::lookAheadFactor)
        .Field("lookAheadReturnSpeed", &Camera2DFollow::lookAheadReturnSpeed)
        .Field("lookAheadMoveThreshold", &Camera2DFollow::lookAheadMoveThreshold)
        .Field("ZoomSpeed", &Camera2DFollow::ZoomSpeed)
        .Field("minOrthoSize", &Camera2DFollow::minOrthoSize)
        .Field("maxOrthoSize", &Camera2DFollow::maxOrthoSize);
    // The two HUD marks are empty classes with no fields to describe; being on an object is all
    // they say.
    registry.Describe<HudFootprint>("HudFootprint");
    registry.Describe<HudClearance>("HudClearance");
}

} // namespace Game
