#include "engine/ui/PadFocus.h"

#include "engine/core/Color.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {

// A stick pushed this far (or the d-pad) points a way; it must come back inside before it points again.
constexpr float StickPoint = 0.5f;
// Sideways distance counts this much more than distance along the way: the next button in a row beats a
// nearer one a row off.
constexpr float AcrossWeight = 2.0f;
// The ring's line, as a share of the screen's height, and its colour (the level list's marker yellow).
constexpr float RingShare = 0.008f;
const Color RingColor{1.0f, 0.843f, 0.353f, 1.0f};
// A push past the last button of a scrolled list moves the list by this many of its wheel steps.
constexpr float ScrollSteps = 3.0f;

Vector2 Centre(const PixelRect& rect) {
    return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
}

// Where a reader starts: the highest button, the leftmost of a row.
Button* TopLeft(const std::vector<ReachableButton>& buttons) {
    const auto first = std::min_element(buttons.begin(), buttons.end(), [](const auto& a, const auto& b) {
        const float rowA = std::round(a.pixels.y);
        const float rowB = std::round(b.pixels.y);
        return rowA != rowB ? rowA < rowB : a.pixels.x < b.pixels.x;
    });
    return first == buttons.end() ? nullptr : first->button;
}

} // namespace

PadFocus& PadFocus::Global() {
    static PadFocus focus;
    return focus;
}

void PadFocus::Reset() {
    focused_ = {};
    shown_ = false;
    padUsed_ = false;
    asideAsked_ = false;
    tookPress_ = false;
    lastWay_ = Way::None;
    buttons_.clear();
}

Button* PadFocus::Focused() const {
    return focused_.Get();
}

PadFocus::Way PadFocus::WayOf(const Input& input) {
    Vector2 push;
    for (size_t pad = 0; pad < input.PadCount(); ++pad) {
        const Vector2 stick = input.PadStick(pad);
        if (stick.Length() > push.Length()) {
            push = stick;
        }
    }
    if (std::max(std::fabs(push.x), std::fabs(push.y)) < StickPoint) {
        return Way::None;
    }
    if (std::fabs(push.x) >= std::fabs(push.y)) {
        return push.x > 0.0f ? Way::Right : Way::Left;
    }
    return push.y > 0.0f ? Way::Up : Way::Down;
}

void PadFocus::Update(Scene& scene, const Input& input) {
    const bool aside = asideAsked_;
    asideAsked_ = false;
    tookPress_ = false;
    const Way way = WayOf(input);
    const bool pointed = way != Way::None && way != lastWay_;
    lastWay_ = way;
    const bool press =
        input.PadPressed(SDL_CONTROLLER_BUTTON_A) || input.PadPressed(SDL_CONTROLLER_BUTTON_START);
    if (!input.PointerEvents().empty()) {
        padUsed_ = false;
    }
    if (pointed || press || input.PadPressed(SDL_CONTROLLER_BUTTON_B) ||
        input.PadPressed(SDL_CONTROLLER_BUTTON_BACK)) {
        padUsed_ = true;
    }
    if (aside || !padUsed_ || input.PadCount() == 0) {
        shown_ = false;
        return;
    }
    const bool wasShown = shown_;
    FollowButtons(scene);
    // The first use only shows where the focus is.
    if (!shown_ || !wasShown) {
        return;
    }
    if (pointed) {
        Move(way);
    } else if (press) {
        if (Button* button = focused_.Get()) {
            tookPress_ = true;
            button->Click();
        }
    }
}

// The focus stays on its button while that can be pressed; otherwise (a panel opened over it, or closed
// with it) it goes to the first button that can.
// A button scrolled out of its list hands the focus to the one nearest where it was, so the walk goes on down
// the list.
void PadFocus::FollowButtons(Scene& scene) {
    ReachableButtons(scene, buttons_);
    if (!FindFocused()) {
        const Button* lost = focused_.Get();
        const bool scrolledAway =
            lost && lost->Object().ActiveInHierarchy() && lost->Object().GetComponentInParent<ScrollView>();
        focused_ = TopLeft(buttons_);
        float nearest = std::numeric_limits<float>::infinity();
        for (const ReachableButton& each : scrolledAway ? buttons_ : std::vector<ReachableButton>{}) {
            const float distance = (Centre(each.pixels) - Centre(ring_)).Length();
            if (distance < nearest) {
                nearest = distance;
                focused_ = Handle<Button>(each.button);
            }
        }
    }
    const ReachableButton* found = FindFocused();
    shown_ = found != nullptr;
    if (found) {
        ring_ = found->pixels;
    }
}

const ReachableButton* PadFocus::FindFocused() const {
    const Button* focused = focused_.Get();
    const auto found = std::find_if(buttons_.begin(), buttons_.end(), [focused](const ReachableButton& each) {
        return each.button == focused;
    });
    return focused && found != buttons_.end() ? &*found : nullptr;
}

// To the nearest button whose centre lies that way; none there, and the focus stays.
void PadFocus::Move(Way way) {
    const ReachableButton* from = FindFocused();
    if (!from) {
        return;
    }
    const Vector2 origin = Centre(from->pixels);
    const ReachableButton* best = nullptr;
    float bestScore = std::numeric_limits<float>::infinity();
    for (const ReachableButton& each : buttons_) {
        const Vector2 offset = Centre(each.pixels) - origin;
        // Screen pixels run downward.
        const float along = way == Way::Right  ? offset.x
                            : way == Way::Left ? -offset.x
                            : way == Way::Down ? offset.y
                                               : -offset.y;
        const float across =
            way == Way::Left || way == Way::Right ? std::fabs(offset.y) : std::fabs(offset.x);
        if (&each == from || along <= 1.0f) {
            continue;
        }
        const float score = along + AcrossWeight * across;
        if (score < bestScore) {
            bestScore = score;
            best = &each;
        }
    }
    // Inside a list that goes on that way, the list scrolls before the focus leaves it.
    ScrollView* list = from->button->Object().GetComponentInParent<ScrollView>();
    const bool leaves = !best || best->button->Object().GetComponentInParent<ScrollView>() != list;
    const bool upDown = way == Way::Up || way == Way::Down;
    const float forward = way == Way::Down || way == Way::Right ? 1.0f : -1.0f;
    if (list && leaves && list->vertical == upDown && list->Overflow() > 0.0f &&
        (forward > 0.0f ? list->value < 1.0f : list->value > 0.0f)) {
        list->OnScroll(list->vertical ? Vector2{0.0f, -forward * ScrollSteps}
                                      : Vector2{forward * ScrollSteps, 0.0f});
        return;
    }
    if (best) {
        focused_ = Handle<Button>(best->button);
        ring_ = best->pixels;
    }
}

void PadFocus::Draw(Renderer& renderer) const {
    if (!shown_ || !focused_) {
        return;
    }
    const float width = std::max(3.0f, renderer.OutputSize().y * RingShare);
    const float left = ring_.x - width * 0.5f;
    const float top = ring_.y - width * 0.5f;
    const float right = ring_.x + ring_.width + width * 0.5f;
    const float bottom = ring_.y + ring_.height + width * 0.5f;
    const auto line = [&](Vector2 from, Vector2 to) {
        renderer.DrawLine(from, to, width, width, RingColor, RingColor);
    };
    line({left - width * 0.5f, top}, {right + width * 0.5f, top});
    line({left - width * 0.5f, bottom}, {right + width * 0.5f, bottom});
    line({left, top}, {left, bottom});
    line({right, top}, {right, bottom});
}

} // namespace Engine
