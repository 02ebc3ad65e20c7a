#pragma once

#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Engine {

class Component;
class ComponentType;
class LayoutController;
class PointerHandler;
class RectMask;
class RectTransform;
class SceneObject;
class UiGraphic;

// A canvas's tree as it was last seen: each object with its components and the roles they play for the
// canvas, flat and depth first. A layout pass walks the list once: it compares each object against it
// (pointers only, no casts) and places the rectangles whose inputs changed, so an unchanged canvas costs one
// walk over a plain list. Where an object, a component or a child came, went, moved or was switched, the list
// is made again from the tree and the pass starts over. Drawing and presses walk the same list, visiting only
// what draws or takes presses.
class CanvasTree {
public:
    // The root's rectangle transform, or nullptr; the list is made again for a root it was not made for.
    RectTransform* RootTransform(SceneObject& root);
    // Places the rectangles of the root's tree whose inputs changed since the last pass. Layout controllers
    // arrange their children on every pass, so only children they actually moved are placed again.
    // Children of the root anchored to an edge or a corner are placed in `safe` (the part of the screen a
    // notch, rounded corners or a gesture bar leave free); those stretched over the whole root still fill it.
    void Refresh(const UiRect& rect, Vector2 scale) { Refresh(rect, scale, rect); }
    void Refresh(const UiRect& rect, Vector2 scale, const UiRect& safe);
    // Makes the list again if the tree changed shape since the last pass, placing nothing.
    void Update(SceneObject& root);

    struct Handler {
        const Component* component;
        PointerHandler* handler;
    };
    // What a canvas draws and offers presses to on one object, and the clip of the masks above it.
    struct Reached {
        SceneObject& object;
        std::span<const Handler> handlers;
        std::span<UiGraphic* const> graphics;
        const std::optional<UiRect>& clip;
    };
    // Each active object with a handler or a graphic, in drawing order. The tree must not change shape
    // between the last pass or update and this call.
    template <class Visit> void EachReached(Visit&& visit) const {
        for (uint32_t index = 0; index < nodes_.size(); ++index) {
            const Node& node = nodes_[index];
            if (node.active && !node.nestedCanvas && (node.handlerCount > 0 || node.graphicCount > 0)) {
                const std::optional<UiRect> clip = ClipAbove(index);
                visit(Reached{*node.object,
                              {handlers_.data() + node.firstHandler, node.handlerCount},
                              {graphics_.data() + node.firstGraphic, node.graphicCount},
                              clip});
            }
        }
    }

private:
    static constexpr uint32_t none = UINT32_MAX;

    struct Seen {
        const Component* component;
        const ComponentType* type;
    };
    struct Controller {
        const Component* component;
        LayoutController* controller;
    };
    struct Node {
        SceneObject* object;
        RectTransform* transform;
        const RectMask* mask;
        // The nearest object above with a rectangle, whose rectangle this one is placed in; none for the
        // root's.
        uint32_t frame;
        // The nearest object above with a mask and a rectangle; none when nothing above clips.
        uint32_t maskAbove;
        // One past the object's last descendant in the list.
        uint32_t end;
        uint32_t firstComponent;
        uint32_t componentCount;
        uint32_t firstController;
        uint32_t controllerCount;
        uint32_t firstHandler;
        uint32_t handlerCount;
        uint32_t firstGraphic;
        uint32_t graphicCount;
        bool active;
        // A canvas inside the canvas lays itself out and draws itself.
        bool nestedCanvas;
    };

    bool Pass(const UiRect& rect, Vector2 scale);
    bool NodeMatches(uint32_t index) const;
    void PlaceIfMoved(const Node& node, const UiRect& rect, Vector2 scale) const;
    void CloseControllersBefore(uint32_t index);
    std::optional<UiRect> ClipAbove(uint32_t index) const;
    void Rebuild(SceneObject& root);
    void Add(SceneObject& object, uint32_t frame, uint32_t maskAbove, bool root);
    void AddRoles(Node& node, Component& component, bool root);

    UiRect safe_;
    std::vector<Node> nodes_;
    std::vector<Seen> components_;
    std::vector<Controller> controllers_;
    std::vector<Handler> handlers_;
    std::vector<UiGraphic*> graphics_;
    // Objects whose controllers have arranged their children and wait for their subtree to be placed.
    std::vector<uint32_t> open_;
};

} // namespace Engine
