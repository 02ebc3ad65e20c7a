/*
 * Lists the buttons a touch could press and describes them as JSON. UiReport lays out the
 * canvases, has ReachableButtons filter the scene's buttons by their state and by a hit test at
 * each centre, and turns each one left into an object through Entry. Layout has to come first,
 * because the reported rectangles are read from what it last placed.
 */
#include "engine/ui/UiReport.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

#include <string>

namespace Engine {

namespace {

std::string PathOf(const SceneObject& object) {
    return object.Parent() ? PathOf(*object.Parent()) + "/" + object.Name() : object.Name();
}

// The component a call names, or the first on its target that has the operation, as a button would find it.
std::string Handler(const UiCall& call) {
    // With no component given and the operation "onResumeClick", a target whose PauseMenu has it
    // yields "PauseMenu.onResumeClick"; no target or no match yields "?.onResumeClick".
    std::string component = call.component;
    if (component.empty() && call.target) {
        for (const auto& candidate : call.target->Components()) {
            if (candidate->Type().FindOperation(call.operation)) {
                component = candidate->Type().Name();
                break;
            }
        }
    }
    return (component.empty() ? "?" : component) + "." + call.operation;
}

// Over every canvas: a panel of another canvas in front (a cross-promotion, a test advertisement) covers it
// as much as one of its own.
bool Reachable(Scene& scene, const SceneObject& button, const PixelRect& pixels) {
    const SceneObject* hit =
        Canvas::HitTestAll(scene, {pixels.x + pixels.width * 0.5f, pixels.y + pixels.height * 0.5f});
    // The hit may be an object below the button, such as its label, and that still counts as the
    // button. No hit at all means unreachable.
    return hit && (hit == &button || hit->IsDescendantOf(&button));
}

// Divides by the screen size, so the canvas must have a positive one, which ReachableButtons
// checks. On a screen 1000 pixels wide, a button at x 250 with width 500 spans 0.25 to 0.75.
nlohmann::ordered_json Entry(const Button& button, const Canvas& canvas, const PixelRect& pixels) {
    const Vector2 screen = canvas.ScreenSize();
    nlohmann::ordered_json handlers = nlohmann::ordered_json::array();
    for (const UiCall& call : button.onClick) {
        handlers.push_back(Handler(call));
    }
    const UIText* label = button.Object().GetComponentInChildren<UIText>();
    return {{"name", button.Object().Name()},
            {"path", PathOf(button.Object())},
            {"label", label ? label->text : ""},
            {"handlers", handlers},
            {"rect",
             {pixels.x / screen.x, pixels.y / screen.y, (pixels.x + pixels.width) / screen.x,
              (pixels.y + pixels.height) / screen.y}}};
}

} // namespace

void ReachableButtons(Scene& scene, std::vector<ReachableButton>& found) {
    found.clear();
    for (Button* button : scene.FindAll<Button>()) {
        const Canvas* canvas = button->Object().GetComponentInParent<Canvas>();
        const auto* rect = button->Object().GetComponent<RectTransform>();
        if (!button->interactable || !button->IsActiveAndEnabled() || !canvas ||
            !canvas->IsActiveAndEnabled() || !rect || canvas->ScreenSize().x <= 0.0f ||
            canvas->ScreenSize().y <= 0.0f) {
            continue;
        }
        const PixelRect pixels = canvas->ToPixels(rect->Rect());
        if (Reachable(scene, button->Object(), pixels)) {
            found.push_back({button, canvas, pixels});
        }
    }
}

nlohmann::ordered_json UiReport(Scene& scene) {
    // A panel opened during this frame has not been placed yet.
    for (Canvas* canvas : scene.FindAll<Canvas>()) {
        if (canvas->IsActiveAndEnabled() && canvas->ScreenSize().x > 0.0f) {
            canvas->Layout(canvas->ScreenSize());
        }
    }
    // Starts only after the loop above is done with all canvases, since a panel on one canvas can
    // cover a button on another.
    std::vector<ReachableButton> found;
    ReachableButtons(scene, found);
    nlohmann::ordered_json buttons = nlohmann::ordered_json::array();
    for (const ReachableButton& each : found) {
        buttons.push_back(Entry(*each.button, *each.canvas, each.pixels));
    }
    return buttons;
}

} // namespace Engine
