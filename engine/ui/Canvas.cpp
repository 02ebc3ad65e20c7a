/*
 * Places UI canvases on the screen, draws them, and routes pointer and wheel events to their
 * handlers. Layout stores the screen size and scale that every conversion between pixels and
 * canvas units reads, so it must run before hit tests or input. Drawing walks canvases and targets
 * back to front, while input walks both front to back, so what was drawn last is asked first. A
 * handler that accepts a press is captured under the pointer's id, and that pointer's later moves
 * and release go to it wherever the finger is, unless a drag hands it to a parent.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/ListLender.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EnabledComponents.h"
#include "engine/ui/PadFocus.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGraphic.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// PointerHandler does not derive from Component, so this casts across the object's bases; a
// handler that is no component gives null.
Component* AsComponent(PointerHandler& handler) {
    return dynamic_cast<Component*>(&handler);
}

// Captures are kept as component handles, so the handler interface is recovered by a cast. Null
// means there is nobody left to tell.
PointerHandler* HandlerOf(const Handle<Component>& handle) {
    return handle ? dynamic_cast<PointerHandler*>(handle.Get()) : nullptr;
}

// Lists for the canvases of a frame's drawing and input, lent so that neither allocates once they have grown.
ListLender<Canvas*> canvasLists;

// The enabled canvases, lowest sort order first and in creation order among equals. An insertion sort:
// there are a handful, and it needs no room of its own.
void ActiveCanvases(Scene& scene, std::vector<Canvas*>& canvases) {
    scene.FindAll(canvases);
    std::erase_if(canvases, [](const Canvas* canvas) { return !canvas->Enabled(); });
    for (size_t i = 1; i < canvases.size(); ++i) {
        // Strictly less, so equals are never swapped: orders 1, 0, 1 become 0, 1, 1 with the two
        // ones as they were.
        for (size_t j = i; j > 0 && canvases[j]->sortOrder < canvases[j - 1]->sortOrder; --j) {
            std::swap(canvases[j], canvases[j - 1]);
        }
    }
}

} // namespace

ListLender<Canvas::Target> Canvas::targetLists;

void Canvas::OnDisable() {
    // Handlers still holding a finger must let go, or a joystick would keep pushing.
    const auto captures = std::move(captures_);
    // A moved-from map may still hold entries. It is emptied before any handler runs, so a call
    // made from one finds no captures.
    captures_.clear();
    for (const auto& [id, handle] : captures) {
        if (PointerHandler* handler = HandlerOf(handle)) {
            // Only the id carries meaning here; the positions are zero, and the cancel flag keeps
            // the release from counting as a click.
            handler->OnPointerUp({id, {}, {}, {}}, true);
        }
    }
}

// Blends the width and height ratios by their logarithms, so doubling one and halving the other
// cancel out at a match of 0.5. With a reference of 1000 x 500 and a screen of 2000 x 2000 the
// logs are 1 and 2, and a match of 0.5 gives 2^1.5, about 2.83.
float Canvas::ComputeScale(Vector2 screen) const {
    // The logarithms need positive ratios, and callers divide by the result.
    if (screen.x <= 0.0f || screen.y <= 0.0f || referenceResolution.x <= 0.0f ||
        referenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    const float widthLog = std::log2(screen.x / referenceResolution.x);
    const float heightLog = std::log2(screen.y / referenceResolution.y);
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    if (matchByAspect) {
        // Picks the smaller ratio, so the whole reference area fits. A 2400 x 900 screen with a
        // 1600 x 900 reference matches height: the scale is 1 and the canvas is 2400 units wide.
        match = screen.x / screen.y > referenceResolution.x / referenceResolution.y ? 1.0f : 0.0f;
    }
    return std::exp2(widthLog + (heightLog - widthLog) * match);
}

void Canvas::Layout(Vector2 screenPixels) {
    screen_ = screenPixels;
    scale_ = ComputeScale(screenPixels);
    if (RectTransform* transform = tree_.RootTransform(Object())) {
        transform->Stretch();
    }
    const Vector2 size = screenPixels / scale_;
    const ScreenInsets& insets = Input::Global().SafeInsets();
    // Insets arrive in pixels and y runs upwards, so the bottom inset belongs to the low corner.
    // At scale 2 a left inset of 60 becomes 30 units; half the canvas is the most it may take.
    const Vector2 low{std::clamp(insets.left / scale_, 0.0f, size.x * 0.5f),
                      std::clamp(insets.bottom / scale_, 0.0f, size.y * 0.5f)};
    // Never below the low corner, so oversized insets leave an empty area instead of an inverted
    // one.
    const Vector2 high{std::max(low.x, size.x - std::max(0.0f, insets.right / scale_)),
                       std::max(low.y, size.y - std::max(0.0f, insets.top / scale_))};
    tree_.Refresh({{0.0f, 0.0f}, size}, {1.0f, 1.0f}, {low, high});
}

void Canvas::Draw(Renderer& renderer) {
    Layout(renderer.OutputSize());
    // The clip last given to the renderer, so neighbours that share one do not set it again.
    std::optional<UiRect> applied;
    tree_.EachReached([&](const CanvasTree::Reached& reached) {
        // Wholly masked away (a tile scrolled out of its list): its zero-height clip would still be rounded
        // out to a one-pixel row of the screen, through which its pictures showed as thin lines.
        if (reached.graphics.empty() ||
            (reached.clip && (reached.clip->Size().x <= 0.0f || reached.clip->Size().y <= 0.0f))) {
            return;
        }
        if (reached.clip != applied) {
            renderer.SetClip(reached.clip ? std::optional<PixelRect>(ToPixels(*reached.clip)) : std::nullopt);
            applied = reached.clip;
        }
        for (UiGraphic* graphic : reached.graphics) {
            if (graphic->Enabled()) {
                graphic->Draw(renderer, *this);
            }
        }
    });
    // Whatever draws next, another canvas or the pad focus, must not inherit this canvas's last
    // clip.
    if (applied) {
        renderer.SetClip(std::nullopt);
    }
}

// Appends targets in the tree's drawing order, so searches run from the end. An object's graphics
// follow its touch areas and are therefore met first when walking back.
void Canvas::Targets(std::vector<Target>& targets) const {
    tree_.Update(Object());
    tree_.EachReached([&targets](const CanvasTree::Reached& reached) {
        for (const CanvasTree::Handler& each : reached.handlers) {
            if (each.component->Enabled()) {
                // A handler without an area of its own adds no target and is reached only by
                // bubbling up from a graphic.
                if (const std::optional<UiRect> area = each.handler->TouchArea()) {
                    targets.push_back({&reached.object, each.handler, *area, reached.clip});
                }
            }
        }
        for (UiGraphic* graphic : reached.graphics) {
            if (const RectTransform* transform = graphic->Transform();
                graphic->Enabled() && transform && graphic->raycastTarget) {
                // The null handler marks a graphic, which blocks what lies beneath; a touch area
                // may let a press through.
                targets.push_back({&reached.object, nullptr, transform->Rect(), reached.clip});
            }
        }
    });
}

// The result points into the given list, so it lasts only while that list is kept unchanged.
const Canvas::Target* Canvas::TopmostAt(const std::vector<Target>& targets, Vector2 point) const {
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        if (it->rect.Contains(point) && (!it->clip || it->clip->Contains(point))) {
            return &*it;
        }
    }
    return nullptr;
}

SceneObject* Canvas::HitTest(Vector2 pixel) const {
    auto targets = targetLists.Borrow();
    Targets(*targets);
    const Target* top = TopmostAt(*targets, ToCanvas(pixel));
    return top ? top->object : nullptr;
}

// Asks the nearest object first and climbs up to and including the canvas's own object, never
// beyond it. The first handler to return true ends the climb.
bool Canvas::Bubble(SceneObject* from, const std::function<bool(PointerHandler&)>& attempt) const {
    for (SceneObject* object = from; object; object = object == &Object() ? nullptr : object->Parent()) {
        for (PointerHandler* handler : EnabledComponents<PointerHandler>(*object)) {
            if (attempt(*handler)) {
                return true;
            }
        }
    }
    return false;
}

// Starts at the parent, so handlers on the captured object itself are not considered.
PointerHandler* Canvas::DragTaker(SceneObject& from) const {
    PointerHandler* taker = nullptr;
    Bubble(from.Parent(), [&taker](PointerHandler& handler) {
        taker = handler.TakesDrag() ? &handler : nullptr;
        return taker != nullptr;
    });
    return taker;
}

UiPointer Canvas::ToUiPointer(const PointerEvent& event) const {
    return {event.pointerId, ToCanvas(event.position), event.position, ToCanvas(event.pressPosition)};
}

bool Canvas::Offer(PointerHandler& handler, const UiPointer& pointer) {
    if (!handler.OnPointerDown(pointer)) {
        return false;
    }
    // Recorded only after the handler accepts, so a refusal leaves no capture behind.
    captures_[pointer.id] = AsComponent(handler);
    return true;
}

bool Canvas::PointerDown(const PointerEvent& event) {
    if (!IsActiveAndEnabled()) {
        return false;
    }
    const UiPointer pointer = ToUiPointer(event);
    auto loan = targetLists.Borrow();
    const std::vector<Target>& targets = *loan;
    Targets(*loan);
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        if (!it->rect.Contains(pointer.position) || (it->clip && !it->clip->Contains(pointer.position))) {
            continue;
        }
        if (it->area) {
            if (Offer(*it->area, pointer)) {
                return true;
            }
            // A refused press falls through to the targets beneath this area.
            continue;
        }
        // A graphic blocks the press even when nothing above it wants it.
        Bubble(it->object, [&](PointerHandler& handler) { return Offer(handler, pointer); });
        return true;
    }
    return false;
}

void Canvas::PointerMove(const PointerEvent& event) {
    auto found = captures_.find(event.pointerId);
    if (found == captures_.end()) {
        return;
    }
    PointerHandler* handler = HandlerOf(found->second);
    if (!handler) {
        captures_.erase(found);
        return;
    }
    const UiPointer pointer = ToUiPointer(event);
    // Measured in canvas units: at scale 2 a threshold of 10 means 20 pixels of travel.
    if (handler->YieldsDrag() && Vector2::Distance(pointer.position, pointer.pressPosition) > dragThreshold) {
        if (PointerHandler* taker = DragTaker(found->second->Object())) {
            // Cancelled before the taker starts, so a button under the finger does not click when
            // a list begins to scroll.
            handler->OnPointerUp(pointer, true);
            UiPointer start = pointer;
            // The taker begins where the finger landed and gets the present position from the move
            // below, so the travel spent reaching the threshold is not lost.
            start.position = pointer.pressPosition;
            start.pixel = event.pressPosition;
            if (!taker->OnPointerDown(start)) {
                captures_.erase(found);
                return;
            }
            found->second = AsComponent(*taker);
            handler = taker;
        }
    }
    handler->OnPointerMove(pointer);
}

void Canvas::PointerUp(const PointerEvent& event) {
    auto found = captures_.find(event.pointerId);
    if (found == captures_.end()) {
        return;
    }
    PointerHandler* handler = HandlerOf(found->second);
    // Forgotten before the handler is told, so a release that disables this canvas does not reach
    // the handler again through OnDisable.
    captures_.erase(found);
    if (handler) {
        handler->OnPointerUp(ToUiPointer(event), event.phase == PointerPhase::Cancel);
    }
}

bool Canvas::Scroll(const WheelEvent& event) {
    if (!IsActiveAndEnabled()) {
        return false;
    }
    auto targets = targetLists.Borrow();
    Targets(*targets);
    const Target* top = TopmostAt(*targets, ToCanvas(event.position));
    if (!top) {
        return false;
    }
    const bool taken =
        Bubble(top->object, [&event](PointerHandler& handler) { return handler.OnScroll(event.notches); });
    // A graphic on top stops the wheel even when no handler wants it; a touch area that declines
    // lets the canvases below try.
    return taken || !top->area;
}

// Canvas y runs up and pixel y runs down, so the rectangle's top edge gives the pixel origin. At
// scale 2 on a screen 600 high, y from 10 to 60 starts at pixel 480 and is 100 high.
PixelRect Canvas::ToPixels(const UiRect& rect) const {
    const Vector2 size = rect.Size() * scale_;
    return {rect.min.x * scale_, screen_.y - rect.max.y * scale_, size.x, size.y};
}

Vector2 Canvas::ToPixels(Vector2 point) const {
    return {point.x * scale_, screen_.y - point.y * scale_};
}

Vector2 Canvas::ToCanvas(Vector2 pixel) const {
    return {pixel.x / scale_, (screen_.y - pixel.y) / scale_};
}

void Canvas::DrawAll(Scene& scene, Renderer& renderer) {
    auto canvases = canvasLists.Borrow();
    ActiveCanvases(scene, *canvases);
    for (Canvas* canvas : *canvases) {
        canvas->Draw(renderer);
    }
    // Drawn last, so it lies over every canvas.
    PadFocus::Global().Draw(renderer);
}

SceneObject* Canvas::HitTestAll(Scene& scene, Vector2 pixel) {
    auto loan = canvasLists.Borrow();
    std::vector<Canvas*>& canvases = *loan;
    ActiveCanvases(scene, canvases);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if (!(*it)->IsActiveAndEnabled()) {
            continue;
        }
        if (SceneObject* hit = (*it)->HitTest(pixel)) {
            return hit;
        }
    }
    return nullptr;
}

void Canvas::DispatchInput(Scene& scene, const Input& input) {
    auto loan = canvasLists.Borrow();
    std::vector<Canvas*>& canvases = *loan;
    ActiveCanvases(scene, canvases);
    std::reverse(canvases.begin(), canvases.end());
    for (Canvas* canvas : canvases) {
        // All canvases are laid out before the first event, because converting its position needs
        // the current screen size and scale.
        canvas->Layout(input.ScreenSize());
    }
    for (const PointerEvent& event : input.PointerEvents()) {
        switch (event.phase) {
        case PointerPhase::Down:
            // Stops at the first canvas that takes the press, so those beneath never see it.
            std::any_of(canvases.begin(), canvases.end(),
                        [&event](Canvas* canvas) { return canvas->PointerDown(event); });
            break;
        case PointerPhase::Move:
            for (Canvas* canvas : canvases) {
                // Sent to all, since only the canvas holding this pointer's capture reacts.
                canvas->PointerMove(event);
            }
            break;
        case PointerPhase::Up:
        case PointerPhase::Cancel:
            for (Canvas* canvas : canvases) {
                canvas->PointerUp(event);
            }
            break;
        }
    }
    for (const WheelEvent& wheel : input.WheelEvents()) {
        std::any_of(canvases.begin(), canvases.end(),
                    [&wheel](Canvas* canvas) { return canvas->Scroll(wheel); });
    }
    PadFocus::Global().Update(scene, input);
}

} // namespace Engine
