#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/camera/ViewFit.h"
#include "game/combat/HitFeedback.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Engine {
class Camera;
class Canvas;
class Collider;
class OnScreenJoystick;
class RectTransform;
class SceneObject;
} // namespace Engine

namespace Game {

class HudClearance;
class HudFootprint;

// Each fighter's parts as the fit reads them (its top object and the objects under it that are switched on),
// kept from frame to frame instead of walking every fighter's tree each frame. A slot is one entry of the
// level's fighter lists.
class FighterParts {
public:
    const std::vector<const Engine::SceneObject*>& Of(size_t slot, const Engine::SceneObject& root);

private:
    struct Kept {
        Engine::Handle<const Engine::SceneObject> root;
        uint64_t shape = 0;
        std::vector<const Engine::SceneObject*> parts;
    };
    std::vector<Kept> kept_;
};

// The battle camera: frames every living fighter, gliding with a horizontal look-ahead and zooming between
// two view sizes, or, while a hit slow motion asks for it (ZoomIn), closes in on the hit. Works on the
// interpolated poses of the late frame step, so hit zooms and slow motion stay smooth.
// Positions are in the plane; the camera keeps its own depth, and fighters lie at depth 0.
// What that follow asks for is then fitted to the screen: the living fighters and their bars stay whole in
// view above the joysticks' band (also on a tall phone screen), and the view never looks past the walls.
class Camera2DFollow : public HitCamera {
public:
    float damping = 1.0f;
    float lookAheadFactor = 3.0f;
    float lookAheadReturnSpeed = 0.5f;
    float lookAheadMoveThreshold = 0.1f;
    float ZoomSpeed = 1.0f;
    float minOrthoSize = 4.0f;
    float maxOrthoSize = 10.0f;
    float m_OffsetZ = 0.0f;
    float curOrthoSize = 0.0f;
    Engine::Vector2 m_LastTargetPosition;
    Engine::Vector2 m_CurrentVelocity;
    Engine::Vector2 m_LookAheadPos;
    Engine::Handle<Engine::Camera> cam;
    Engine::Vector2 resultVector;
    float maxDistance = 0.0f;
    // Added to the fitted position as the very last step (a screen shake); the follow never sees it.
    Engine::Vector2 viewOffset;

    // The blended centre of the living fighters; also sets resultVector, maxDistance and curOrthoSize.
    Engine::Vector2 GetVectorPosition();

    // The one battle camera of the running scene, if any.
    static Camera2DFollow* Find();

    // The part of a push of the camera (a shake) that looks past no wall the view does not already look past.
    Engine::Vector2 WithinWalls(Engine::Vector2 push) const;

    // Where the follow alone would put the camera, before the fit to the screen.
    CameraView Followed() const { return {followPosition_, followSize_}; }

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnLateFrame(float deltaTime) override;

private:
    Engine::Vector2 AimPoint();
    void UpdateLookAhead(Engine::Vector2 aim, float deltaTime);
    void UpdateViewSize(float deltaTime);
    // Width over height of the picture the camera was last drawn into.
    float Aspect() const;
    CameraView Fit(float deltaTime);
    // The one place the camera's pose and view size are set.
    void Present(const CameraView& view);
    float JoystickReserve();
    // The fitted view moved so no hazard or fighter stands under a piece of the HUD, eased like the fit.
    CameraView KeepClearOfHud(const CameraView& view, float aspect, const std::optional<WorldBox>& fighters,
                              float bottomReserve, float deltaTime);
    void GatherHudPieces();
    void GatherSeen();

    // Where a joystick on screen sits: its rectangle and canvas, as found under its parent.
    struct JoystickPlace {
        Engine::Handle<Engine::OnScreenJoystick> joystick;
        const Engine::SceneObject* parent = nullptr;
        Engine::Handle<Engine::RectTransform> rect;
        Engine::Handle<Engine::Canvas> canvas;
    };

    Engine::Vector2 followPosition_;
    float followSize_ = 0.0f;
    std::optional<WorldBox> arena_;
    // The fighter fit's change to the follow, eased so a fighter falling away does not jolt the view.
    Engine::Vector2 fitShift_;
    float fitGrowth_ = 0.0f;
    bool fitStarted_ = false;
    std::vector<Engine::OnScreenJoystick*> joysticks_;
    std::vector<JoystickPlace> joystickPlaces_;
    FighterParts fighterParts_;

    // The HUD's pieces and what must be seen, refilled in place every frame.
    std::vector<HudFootprint*> footprints_;
    std::vector<ScreenBox> hudPieces_;
    struct HazardShape {
        Engine::Handle<HudClearance> hazard;
        Engine::Vector2 min;
        Engine::Vector2 max;
        bool known = false;
    };
    std::vector<HudClearance*> hazards_;
    std::vector<HazardShape> hazardShapes_;
    std::vector<WorldBox> seen_;
    HudShift hudTarget_;
    HudShift hudMove_;
    bool hudStarted_ = false;
};

} // namespace Game
