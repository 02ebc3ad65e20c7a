#include "game/camera/ViewFit.h"

#include <algorithm>

namespace Game {

using Engine::Vector2;

namespace {

// However large the joysticks, this much of the screen's height stays for the fight.
constexpr float MinUsable = 0.4f;

// The centre that keeps [low, high] inside the window centre +- half; the middle of the box when the box is
// wider than the window.
float KeepInside(float centre, float half, float low, float high) {
    const float from = high - half;
    const float to = low + half;
    return from <= to ? std::clamp(centre, from, to) : (low + high) * 0.5f;
}

// The centre that keeps the window centre +- half inside [low, high], or, when the window is the larger,
// the middle of [low, high]: all of the arena is in view then, and the backdrop around it is drawn for it.
float StayWithin(float centre, float half, float low, float high) {
    return 2.0f * half <= high - low ? std::clamp(centre, low + half, high - half) : (low + high) * 0.5f;
}

} // namespace

WorldBox WorldBox::Union(const std::optional<WorldBox>& box, const WorldBox& other) {
    if (!box) {
        return other;
    }
    return {{std::min(box->min.x, other.min.x), std::min(box->min.y, other.min.y)},
            {std::max(box->max.x, other.max.x), std::max(box->max.y, other.max.y)}};
}

float FighterFit::Need() const {
    if (!fighters || aspect <= 0.0f) {
        return 0.0f;
    }
    const Vector2 extent = fighters->Size();
    const float usable = std::max(1.0f - bottomReserve, MinUsable);
    return std::min(std::max(extent.y / (2.0f * usable), extent.x / (2.0f * aspect)), sizeCap);
}

CameraView FighterFit::Apply(CameraView view) const {
    if (!fighters || aspect <= 0.0f) {
        return view;
    }
    const float usable = std::max(1.0f - bottomReserve, MinUsable);
    view.size = std::max(view.size, Need());
    const float halfWidth = view.size * aspect;
    view.centre.x = KeepInside(view.centre.x, halfWidth, fighters->min.x, fighters->max.x);
    // The usable window runs from the top of the reserved band to the top of the view.
    const float reserved = 2.0f * view.size * bottomReserve;
    const float halfUsable = view.size * usable;
    const float usableCentre =
        KeepInside(view.centre.y + reserved * 0.5f, halfUsable, fighters->min.y, fighters->max.y);
    view.centre.y = usableCentre - reserved * 0.5f;
    return view;
}

CameraView ArenaFit::Apply(CameraView view) const {
    if (!arena || aspect <= 0.0f) {
        return view;
    }
    const Vector2 extent = arena->Size();
    const float largest = std::min(extent.y * 0.5f, extent.x / (2.0f * aspect));
    view.size = std::max(std::min(view.size, largest), minSize);
    view.centre.x = StayWithin(view.centre.x, view.size * aspect, arena->min.x, arena->max.x);
    view.centre.y = StayWithin(view.centre.y, view.size, arena->min.y, arena->max.y);
    return view;
}

} // namespace Game
