#include "game/camera/ViewFit.h"

#include <algorithm>
#include <array>
#include <cmath>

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

// The centre that keeps the window centre +- half inside [low, high] where it fits, or else [low, high]
// inside the window: either way no wall is looked past that need not be.
float Contain(float centre, float half, float low, float high) {
    return 2.0f * half <= high - low ? std::clamp(centre, low + half, high - half)
                                     : std::clamp(centre, high - half, low + half);
}

float Overlap(float lowA, float highA, float lowB, float highB) {
    return std::max(0.0f, std::min(highA, highB) - std::max(lowA, lowB));
}

// How much of the box lies outside the view, as a share of the box.
float OutsideShare(const CameraView& view, float aspect, const WorldBox& box) {
    const Vector2 half{view.size * aspect, view.size};
    const Vector2 size = box.Size();
    const float area = std::max(size.x, 1e-4f) * std::max(size.y, 1e-4f);
    const float inside = Overlap(box.min.x, box.max.x, view.centre.x - half.x, view.centre.x + half.x) *
                         Overlap(box.min.y, box.max.y, view.centre.y - half.y, view.centre.y + half.y);
    return std::max(0.0f, 1.0f - inside / area);
}

// How far (a share of the view's height) the bottom of the box reaches down into the band.
float BandIntrusion(const CameraView& view, const WorldBox& box, float band) {
    const float bottom = (box.min.y - (view.centre.y - view.size)) / (2.0f * view.size);
    return std::max(0.0f, band - bottom);
}

// Growths tried, and the slides tried on an axis the view is inside the walls on (shares of the view's
// extent); on an axis the arena fits in, evenly spaced places across the whole room are tried instead.
constexpr std::array<float, 9> Growths{0.0f, 0.05f, 0.1f, 0.15f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f};
constexpr std::array<float, 9> Slides{0.0f, -0.06f, 0.06f, -0.12f, 0.12f, -0.18f, 0.18f, -0.25f, 0.25f};
constexpr int RoomPlaces = 9;
// A box wholly hidden weighs this much more than the largest move.
constexpr float HiddenWeight = 20.0f;
// A box touched at its edge by a piece of the HUD still reads whole.
constexpr float Touch = 0.05f;
constexpr float PreviousWeight = 2.0f;
// The fighters are never pushed deeper into the joysticks' band to clear anything: a hundredth of the
// screen's height there weighs as much as a box wholly hidden.
constexpr float BandWeight = 2000.0f;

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

float HudFit::Covered(const CameraView& view) const {
    if (!seen || !hud || aspect <= 0.0f || view.size <= 0.0f) {
        return 0.0f;
    }
    const Vector2 extent{2.0f * view.size * aspect, 2.0f * view.size};
    const Vector2 corner = view.centre - extent * 0.5f;
    float covered = 0.0f;
    for (const WorldBox& box : *seen) {
        const Vector2 low{(box.min.x - corner.x) / extent.x, (box.min.y - corner.y) / extent.y};
        const Vector2 high{(box.max.x - corner.x) / extent.x, (box.max.y - corner.y) / extent.y};
        const float area = std::max(high.x - low.x, 1e-5f) * std::max(high.y - low.y, 1e-5f);
        float hidden = 0.0f;
        for (const ScreenBox& piece : *hud) {
            hidden += Overlap(low.x, high.x, std::max(piece.min.x, 0.0f), std::min(piece.max.x, 1.0f)) *
                      Overlap(low.y, high.y, std::max(piece.min.y, 0.0f), std::min(piece.max.y, 1.0f));
        }
        const float share = std::min(hidden / area, 1.0f);
        covered += share > Touch ? share : 0.0f;
    }
    return covered;
}

CameraView HudFit::Place(const CameraView& view, const HudShift& move) const {
    const auto place = [this, &view](const HudShift& part) {
        CameraView placed = part.On(view);
        if (arena) {
            placed.centre.x = Contain(placed.centre.x, placed.size * aspect, arena->min.x, arena->max.x);
            placed.centre.y = Contain(placed.centre.y, placed.size, arena->min.y, arena->max.y);
        }
        return placed;
    };
    if (!fighters || bottomReserve <= 0.0f) {
        return place(move);
    }
    // Less of the move where all of it would push the fighters deeper into the joysticks' band.
    const float allowed = BandIntrusion(view, *fighters, bottomReserve) + 0.001f;
    for (const float share : {1.0f, 0.75f, 0.5f, 0.25f}) {
        const CameraView placed = place({move.shift * share, move.growth * share});
        if (BandIntrusion(placed, *fighters, bottomReserve) <= allowed) {
            return placed;
        }
    }
    return place({});
}

HudShift HudFit::Choose(const CameraView& view, const HudShift& previous) const {
    if (!seen || !hud || seen->empty() || hud->empty() || aspect <= 0.0f || view.size <= 0.0f ||
        Covered(view) <= 0.0f) {
        return {};
    }
    const float fightersOut = fighters ? OutsideShare(view, aspect, *fighters) : 0.0f;
    const float fightersLow = fighters ? BandIntrusion(view, *fighters, bottomReserve) : 0.0f;
    HudShift best;
    float bestScore = INFINITY;
    // Fixed room: a look every frame allocates nothing.
    struct Places {
        std::array<float, std::max(Slides.size(), size_t{RoomPlaces} + 1)> at{};
        size_t count = 0;
        void push_back(float value) { at[count++] = value; }
        const float* begin() const { return at.data(); }
        const float* end() const { return at.data() + count; }
    };
    Places xs;
    Places ys;
    const auto places = [this](Places& out, float centre, float half, float low, float high) {
        out.count = 0;
        if (!arena || 2.0f * half <= high - low) {
            for (const float slide : Slides) {
                out.push_back(centre + slide * 2.0f * half);
            }
            return;
        }
        // The room the arena leaves in the view, from one side to the other.
        const float from = high - half;
        const float to = low + half;
        out.push_back(std::clamp(centre, from, to));
        for (int i = 0; i < RoomPlaces; ++i) {
            out.push_back(from + (to - from) * static_cast<float>(i) / static_cast<float>(RoomPlaces - 1));
        }
    };
    for (const float growth : Growths) {
        if (growth > maxGrowth) {
            break;
        }
        const float size = view.size * (1.0f + growth);
        const Vector2 half{size * aspect, size};
        places(xs, view.centre.x, half.x, arena ? arena->min.x : 0.0f, arena ? arena->max.x : 0.0f);
        places(ys, view.centre.y, half.y, arena ? arena->min.y : 0.0f, arena ? arena->max.y : 0.0f);
        for (const float x : xs) {
            for (const float y : ys) {
                const HudShift move{Vector2{x, y} - view.centre, growth};
                const CameraView candidate = Place(view, move);
                const HudShift placed{candidate.centre - view.centre, growth};
                float score =
                    HiddenWeight * Covered(candidate) + growth + std::abs(placed.shift.x) / (2.0f * half.x) +
                    std::abs(placed.shift.y) / (2.0f * half.y) +
                    PreviousWeight * (std::abs(placed.shift.x - previous.shift.x) / (2.0f * half.x) +
                                      std::abs(placed.shift.y - previous.shift.y) / (2.0f * half.y) +
                                      std::abs(growth - previous.growth));
                if (fighters) {
                    score += HiddenWeight *
                             std::max(0.0f, OutsideShare(candidate, aspect, *fighters) - fightersOut);
                    score += BandWeight *
                             std::max(0.0f, BandIntrusion(candidate, *fighters, bottomReserve) - fightersLow);
                }
                if (score < bestScore) {
                    bestScore = score;
                    best = placed;
                }
            }
        }
    }
    return best;
}

} // namespace Game
