#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/ListLender.h"
#include "engine/core/Math.h"
#include "engine/input/PointerEvent.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasTree.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiRect.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace Engine {

class Input;
class Scene;
class SceneObject;

// The root of a UI tree, filling the screen. Layouts are made for a reference resolution and scaled
// to the screen by one factor that follows the width, the height or a blend of both (0 width, 1
// height, on a logarithmic scale), so a UI unit is the same number of pixels across and down.
// Children draw in child order, depth first: what draws last is on top and gets presses first.
class Canvas : public Component {
public:
    Vector2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f;
    // Follows the width on screens narrower than the reference and the height on wider ones,
    // so the whole reference area always fits.
    bool matchByAspect = false;
    // Canvases with higher orders draw later and get presses first.
    int sortOrder = 0;
    // How far, in UI units, a press on a button may travel before a scroll view takes it over.
    float dragThreshold = 10.0f;

    void OnDisable() override;

    // Places every rectangle for a screen of this many pixels; what nothing moved since the last pass stays.
    void Layout(Vector2 screenPixels);
    void Draw(Renderer& renderer);
    // The topmost object under the point that catches presses, or nullptr.
    SceneObject* HitTest(Vector2 pixel) const;

    // A press is true when something of this canvas took or blocked it.
    bool PointerDown(const PointerEvent& event);
    void PointerMove(const PointerEvent& event);
    void PointerUp(const PointerEvent& event);
    bool Scroll(const WheelEvent& event);

    float ScaleFactor() const { return scale_; }
    Vector2 ScreenSize() const { return screen_; }
    PixelRect ToPixels(const UiRect& rect) const;
    Vector2 ToPixels(Vector2 point) const;
    Vector2 ToCanvas(Vector2 pixel) const;

    // Every active canvas of the scene, lowest sort order first.
    static void DrawAll(Scene& scene, Renderer& renderer);
    // Lays every canvas out for the input's screen and passes it this frame's pointer and wheel events.
    static void DispatchInput(Scene& scene, const Input& input);
    // What a press at the pixel meets first over every canvas of the scene, in the order presses are offered,
    // or nullptr; the canvases are laid out as they are now.
    static SceneObject* HitTestAll(Scene& scene, Vector2 pixel);

private:
    struct Target {
        SceneObject* object;
        PointerHandler* area;
        UiRect rect;
        std::optional<UiRect> clip;
    };

    // Lists of targets for a press, lent so that a press allocates nothing once they have grown.
    static ListLender<Target> targetLists;

    float ComputeScale(Vector2 screen) const;
    // What can take a press, in drawing order, into a list lent for the call.
    void Targets(std::vector<Target>& targets) const;
    const Target* TopmostAt(const std::vector<Target>& targets, Vector2 point) const;
    // Tries the handlers of the object and then of each parent up to the canvas, nearest first.
    bool Bubble(SceneObject* from, const std::function<bool(PointerHandler&)>& attempt) const;
    PointerHandler* DragTaker(SceneObject& from) const;
    UiPointer ToUiPointer(const PointerEvent& event) const;
    bool Offer(PointerHandler& handler, const UiPointer& pointer);

    float scale_ = 1.0f;
    Vector2 screen_{1280.0f, 720.0f};
    std::map<int64_t, Handle<Component>> captures_;
    // Kept up to date by every pass and by every press, which may come between passes.
    mutable CanvasTree tree_;
};

} // namespace Engine
