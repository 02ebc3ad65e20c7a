#include "game/camera/Camera2DFollow.h"

#include "engine/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/OnScreenJoystick.h"
#include "engine/maths/PortableMath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ai/EnemyAI.h"
#include "game/camera/HudMarks.h"
#include "game/camera/SmoothDamp.h"
#include "game/combat/Tags.h"
#include "game/control/PlayerController.h"
#include "game/fighter/StickMan.h"
#include "game/level/LevelManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Game {

using Engine::Handle;
using Engine::Vector2;

namespace {

// The screen shape the view limits are made for; on a narrower (upright) screen the fighters may ask for
// a larger view, so two of them side by side still fit across it.
constexpr float ReferenceAspect = 16.0f / 9.0f;
// Room around a fighter's parts: its limbs' thickness at the sides and feet, its bar and name over the head.
constexpr float FighterSideRoom = 1.1f;
constexpr float FighterFootRoom = 0.5f;
constexpr float FighterBarRoom = 2.2f;
// How near a hit a fighter's body must be to stay whole in the hit's close-up.
constexpr float HitReach = 2.5f;
// How fast (per second) the fit follows a change in what it must hold, such as a fighter falling away.
constexpr float FitEaseRate = 4.0f;
// Widening to take a fighter back in is quicker than closing in again: a cut fighter reads as a fault, a
// loose frame does not.
constexpr float FitWidenRate = 10.0f;
// The HUD fit's move follows its goal this fast: quicker than the fighter fit, since what it keeps clear
// stands still or moves slowly while the view glides past it.
constexpr float HudEaseRate = 8.0f;
constexpr float HudReturnRate = 8.0f;
// Room kept around each piece of the HUD, as a share of the screen's height.
constexpr float HudMargin = 0.01f;
// Where a fighter stands, around its hips: what the HUD must not hide, from the start of the level on.
constexpr float StandHalfWidth = 0.6f;
constexpr float StandBelow = 1.4f;
constexpr float StandAbove = 1.7f;

// A controller counts as a living fighter unless the fighter it steers has died.
template <class Controller> bool Living(Controller& controller) {
    const StickMan* fighter = controller.Fighter();
    return !fighter || !fighter->Dead;
}

// Blends one list of controllers into the running centre. The counter starts at 1 and grows before every
// division, dead fighters included, so this is a weighted blend that favours later entries, not a mean.
template <class Controller>
void BlendList(const std::vector<Handle<Controller>>& list, Vector2& centre, float& spread, float* viewSize) {
    int counter = 1;
    for (const Handle<Controller>& entry : list) {
        if (!entry) {
            continue;
        }
        ++counter;
        if (Living(*entry)) {
            const Vector2 position = entry->Object().Position();
            centre = (centre + position) / static_cast<float>(counter);
            spread = std::max(spread, Vector2::Distance(centre, position));
        }
        if (viewSize) {
            *viewSize = spread + 2.0f;
        }
    }
}

// Moves value toward zero in a straight line by at most step, stopping at zero.
Vector2 MoveTowardZero(Vector2 value, float step) {
    const float length = value.Length();
    return length <= step || length == 0.0f ? Vector2{} : value * ((length - step) / length);
}

// The object and its descendants that are active in the hierarchy, depth first.
void CollectParts(const Engine::SceneObject& object, std::vector<const Engine::SceneObject*>& parts) {
    parts.push_back(&object);
    for (const Engine::SceneObject* child : object.Children()) {
        if (child->ActiveInHierarchy()) {
            CollectParts(*child, parts);
        }
    }
}

void Enclose(std::optional<WorldBox>& box, const std::vector<const Engine::SceneObject*>& parts) {
    for (const Engine::SceneObject* part : parts) {
        const Vector2 at = part->Position();
        box = WorldBox::Union(box, {at, at});
    }
}

// Which fighters the fit holds: all of them, or during a hit close-up those within reach of the hit.
struct Around {
    std::optional<Vector2> hit;
    float reach = 0.0f;

    bool Holds(const Engine::SceneObject& fighter) const {
        return !hit || Vector2::Distance(fighter.Position(), *hit) <= reach;
    }
};

// Every wall and floor together: the part of the world the level is built in.
std::optional<WorldBox> ArenaBox(const Engine::Scene& scene) {
    std::optional<WorldBox> box;
    for (const Engine::SceneObject* wall : scene.FindObjectsWithTag(Tags::Wall)) {
        const auto* collider = wall->GetComponent<Engine::BoxCollider>();
        if (!collider) {
            continue;
        }
        const Vector2 half = Engine::PerAxisProduct(collider->size, wall->LossyScale()) * 0.5f;
        const float turn = (wall->Rotation() + collider->angle) * Engine::DegToRad;
        const float c = std::abs(Engine::Cos(turn));
        const float s = std::abs(Engine::Sin(turn));
        const Vector2 reach{half.x * c + half.y * s, half.x * s + half.y * c};
        box = WorldBox::Union(box, {wall->Position() - reach, wall->Position() + reach});
    }
    return box;
}

Vector2 Ease(Vector2 from, Vector2 to, float share) {
    return from + (to - from) * share;
}

} // namespace

// Gathered again only when the fighter's tree changed shape since its parts were last gathered.
const std::vector<const Engine::SceneObject*>& FighterParts::Of(size_t slot,
                                                                const Engine::SceneObject& root) {
    if (slot >= kept_.size()) {
        kept_.resize(slot + 1);
    }
    Kept& kept = kept_[slot];
    if (kept.root.Get() != &root || kept.shape != root.ShapeVersion()) {
        kept.root = &root;
        kept.shape = root.ShapeVersion();
        kept.parts.clear();
        CollectParts(root, kept.parts);
    }
    return kept.parts;
}

namespace {

// Each entry of the lists has a slot of its own among the kept parts, so a fighter left out of one frame's
// fit keeps its parts for the next.
template <class Controller>
void EncloseLiving(const std::vector<Handle<Controller>>& list, const Around& around, FighterParts& parts,
                   size_t& slot, std::optional<WorldBox>& box) {
    for (const Handle<Controller>& entry : list) {
        const size_t own = slot++;
        if (!entry || !Living(*entry)) {
            continue;
        }
        const StickMan* fighter = entry->Fighter();
        const Engine::SceneObject& root = fighter ? fighter->Object() : entry->Object();
        if (around.Holds(root)) {
            Enclose(box, parts.Of(own, root));
        }
    }
}

// The living fighters the fit holds, every part of them, with room for their bars.
std::optional<WorldBox> FighterBox(const Around& around, FighterParts& parts) {
    std::optional<WorldBox> box;
    size_t slot = 0;
    if (const LevelManager* level = LevelManager::Instance()) {
        EncloseLiving(level->enemies, around, parts, slot, box);
        EncloseLiving(level->players, around, parts, slot, box);
    }
    if (box) {
        box->min -= Vector2{FighterSideRoom, FighterFootRoom};
        box->max += Vector2{FighterSideRoom, FighterBarRoom};
    }
    return box;
}

} // namespace

// The share of the screen's height, from the bottom, that the joysticks on screen cover. The joysticks are
// gathered into a kept list, so a look every frame allocates nothing; each one's rectangle and canvas are
// looked up again only when the joystick or its parent is another than last frame's.
float Camera2DFollow::JoystickReserve() {
    GetScene().FindAll(joysticks_);
    if (joystickPlaces_.size() != joysticks_.size()) {
        joystickPlaces_.resize(joysticks_.size());
    }
    float reserve = 0.0f;
    for (size_t i = 0; i < joysticks_.size(); ++i) {
        Engine::OnScreenJoystick* joystick = joysticks_[i];
        JoystickPlace& place = joystickPlaces_[i];
        if (place.joystick.Get() != joystick || place.parent != joystick->Object().Parent()) {
            place.joystick = joystick;
            place.parent = joystick->Object().Parent();
            place.rect = joystick->Object().GetComponent<Engine::RectTransform>();
            place.canvas = joystick->Object().GetComponentInParent<Engine::Canvas>();
        }
        const Engine::RectTransform* rect = place.rect.Get();
        const Engine::Canvas* canvas = place.canvas.Get();
        if (!joystick->Enabled() || !rect || !canvas || canvas->ScreenSize().y <= 0.0f) {
            continue;
        }
        reserve = std::max(reserve, rect->Rect().max.y * canvas->ScaleFactor() / canvas->ScreenSize().y);
    }
    return reserve;
}

Camera2DFollow* Camera2DFollow::Find() {
    return Engine::Runtime::HasCurrent() ? Engine::Runtime::Current().GetScene().FindFirst<Camera2DFollow>()
                                         : nullptr;
}

void Camera2DFollow::OnCreate() {
    cam = Object().GetComponent<Engine::Camera>();
    m_LastTargetPosition = Object().Position();
    m_OffsetZ = Object().Z();
    Object().SetParent(nullptr, true);
    followPosition_ = Object().Position();
    followSize_ = cam ? cam->orthographicSize : 0.0f;
}

void Camera2DFollow::OnFirstFrame() {
    // Walls stand still, so the arena is measured once.
    arena_ = ArenaBox(GetScene());
}

Vector2 Camera2DFollow::GetVectorPosition() {
    resultVector = {};
    maxDistance = 0.0f;
    if (const LevelManager* level = LevelManager::Instance()) {
        BlendList(level->enemies, resultVector, maxDistance, nullptr);
        BlendList(level->players, resultVector, maxDistance, &curOrthoSize);
    }
    return resultVector;
}

void Camera2DFollow::OnLateFrame(float deltaTime) {
    const Vector2 aim = AimPoint();
    UpdateLookAhead(aim, deltaTime);
    const float smoothTime = ZoomIn ? damping * 0.5f : damping;
    followPosition_ =
        SmoothDamp(followPosition_, aim + m_LookAheadPos, m_CurrentVelocity, smoothTime, deltaTime);
    UpdateViewSize(deltaTime);
    m_LastTargetPosition = followPosition_;
    Present(Fit(deltaTime));
}

float Camera2DFollow::Aspect() const {
    const Vector2 output = cam ? cam->LastOutputSize() : Vector2{ReferenceAspect, 1.0f};
    return output.y > 0.0f && output.x > 0.0f ? output.x / output.y : ReferenceAspect;
}

CameraView Camera2DFollow::Fit(float deltaTime) {
    const float aspect = Aspect();
    FighterFit fighters;
    // A hit close-up leaves out all but the fighters at the hit, and those keep their heads and bars.
    fighters.fighters = FighterBox(ZoomIn ? Around{hitPosition, HitReach} : Around{}, fighterParts_);
    fighters.aspect = aspect;
    fighters.bottomReserve = JoystickReserve();
    fighters.sizeCap = maxOrthoSize * std::max(1.0f, ReferenceAspect / aspect);
    const CameraView followed = Followed();
    const CameraView wanted = fighters.Apply(followed);
    const bool widening = wanted.size > followed.size + fitGrowth_;
    const float rate = widening ? FitWidenRate : FitEaseRate;
    const float share = fitStarted_ ? std::clamp(deltaTime * rate, 0.0f, 1.0f) : 1.0f;
    fitStarted_ = true;
    fitShift_ = Ease(fitShift_, wanted.centre - followed.centre, share);
    fitGrowth_ += (wanted.size - followed.size - fitGrowth_) * share;
    const CameraView eased{followed.centre + fitShift_, followed.size + fitGrowth_};
    const CameraView framed = ArenaFit{arena_, aspect, fighters.Need()}.Apply(eased);
    return KeepClearOfHud(framed, aspect, fighters.fighters, fighters.bottomReserve, deltaTime);
}

void Camera2DFollow::GatherHudPieces() {
    GetScene().FindAll(footprints_);
    hudPieces_.clear();
    for (const HudFootprint* footprint : footprints_) {
        const auto* rect = footprint->Object().GetComponent<Engine::RectTransform>();
        const auto* canvas = footprint->Object().GetComponentInParent<Engine::Canvas>();
        const auto* joystick = footprint->Object().GetComponent<Engine::OnScreenJoystick>();
        if (!rect || !canvas || (joystick && !joystick->Enabled())) {
            continue;
        }
        const Vector2 screen = canvas->ScreenSize();
        if (screen.x <= 0.0f || screen.y <= 0.0f) {
            continue;
        }
        const float scale = canvas->ScaleFactor();
        const Vector2 margin{HudMargin * screen.y / screen.x, HudMargin};
        hudPieces_.push_back(
            {Vector2{rect->Rect().min.x * scale / screen.x, rect->Rect().min.y * scale / screen.y} - margin,
             Vector2{rect->Rect().max.x * scale / screen.x, rect->Rect().max.y * scale / screen.y} + margin});
    }
}

// The hazards' shapes as they stand now, and each living fighter where it stands.
void Camera2DFollow::GatherSeen() {
    GetScene().FindAll(hazards_);
    if (hazardShapes_.size() != hazards_.size()) {
        hazardShapes_.resize(hazards_.size());
    }
    seen_.clear();
    for (size_t i = 0; i < hazards_.size(); ++i) {
        HazardShape& shape = hazardShapes_[i];
        if (shape.hazard.Get() != hazards_[i]) {
            shape.hazard = hazards_[i];
            const auto* collider = hazards_[i]->Object().GetComponent<Engine::Collider>();
            shape.known = collider && collider->LocalBounds(shape.min, shape.max);
        }
        if (!shape.known) {
            continue;
        }
        const Engine::SceneObject& object = hazards_[i]->Object();
        std::optional<WorldBox> box;
        for (const Vector2 corner :
             {shape.min, shape.max, Vector2{shape.min.x, shape.max.y}, Vector2{shape.max.x, shape.min.y}}) {
            const Vector2 at = object.TransformPoint(corner);
            box = WorldBox::Union(box, {at, at});
        }
        seen_.push_back(*box);
    }
    const auto stand = [this](const auto& list) {
        for (const auto& entry : list) {
            if (entry && Living(*entry)) {
                const StickMan* fighter = entry->Fighter();
                const Vector2 at = (fighter ? fighter->Object() : entry->Object()).Position();
                seen_.push_back(
                    {at - Vector2{StandHalfWidth, StandBelow}, at + Vector2{StandHalfWidth, StandAbove}});
            }
        }
    };
    if (const LevelManager* level = LevelManager::Instance()) {
        stand(level->enemies);
        stand(level->players);
    }
}

CameraView Camera2DFollow::KeepClearOfHud(const CameraView& view, float aspect,
                                          const std::optional<WorldBox>& fighters, float bottomReserve,
                                          float deltaTime) {
    GatherHudPieces();
    GatherSeen();
    const HudFit fit{&seen_, &hudPieces_, fighters, arena_, aspect, bottomReserve};
    hudTarget_ = fit.Choose(view, hudMove_);
    // Out of the way quickly; back to the follow's own view gently, once nothing needs the move any more.
    const bool settling = hudTarget_.growth == 0.0f && hudTarget_.shift == Vector2{};
    const bool widening = hudTarget_.growth > hudMove_.growth;
    const float rate = settling ? HudReturnRate : widening ? FitWidenRate : HudEaseRate;
    const float share = hudStarted_ ? std::clamp(deltaTime * rate, 0.0f, 1.0f) : 1.0f;
    hudStarted_ = true;
    hudMove_.shift = Ease(hudMove_.shift, hudTarget_.shift, share);
    hudMove_.growth += (hudTarget_.growth - hudMove_.growth) * share;
    return fit.Place(view, hudMove_);
}

Vector2 Camera2DFollow::WithinWalls(Vector2 push) const {
    if (!arena_ || !cam) {
        return push;
    }
    const Vector2 at = Object().Position();
    const Vector2 half{cam->orthographicSize * Aspect(), cam->orthographicSize};
    const auto limit = [](float value, float centre, float reach, float low, float high) {
        // A view wider than the walls already shows past them; the push changes nothing there.
        if (2.0f * reach > high - low) {
            return value;
        }
        return std::clamp(value, std::min(0.0f, low + reach - centre), std::max(0.0f, high - reach - centre));
    };
    return {limit(push.x, at.x, half.x, arena_->min.x, arena_->max.x),
            limit(push.y, at.y, half.y, arena_->min.y, arena_->max.y)};
}

void Camera2DFollow::Present(const CameraView& view) {
    Object().SetPosition(view.centre + viewOffset);
    if (Engine::Camera* camera = cam.Get()) {
        camera->orthographicSize = view.size;
    }
}

Vector2 Camera2DFollow::AimPoint() {
    return ZoomIn ? hitPosition : GetVectorPosition();
}

// Compared with where the camera itself was, not where the aim was: a resting target more than the
// threshold to one side keeps the look-ahead set, so the camera sways gently around it.
void Camera2DFollow::UpdateLookAhead(Vector2 aim, float deltaTime) {
    const float dx = aim.x - m_LastTargetPosition.x;
    if (std::abs(dx) > lookAheadMoveThreshold) {
        m_LookAheadPos = {std::copysign(lookAheadFactor, dx), 0.0f};
    } else {
        m_LookAheadPos = MoveTowardZero(m_LookAheadPos, deltaTime * lookAheadReturnSpeed);
    }
}

void Camera2DFollow::UpdateViewSize(float deltaTime) {
    // On an upright screen a close-up as tight as on a wide one would be a sliver across.
    float goal = minOrthoSize * std::sqrt(std::max(1.0f, ReferenceAspect / Aspect()));
    float rate = deltaTime * ZoomSpeed;
    if (!ZoomIn) {
        goal = std::clamp(curOrthoSize, minOrthoSize, maxOrthoSize);
        const LevelManager* level = LevelManager::Instance();
        // Before the fight starts and after it ends the view drifts, twenty times slower.
        if (!level || !level->Active) {
            rate *= 0.05f;
        }
    }
    followSize_ += (goal - followSize_) * std::clamp(rate, 0.0f, 1.0f);
}

} // namespace Game
