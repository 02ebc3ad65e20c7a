#pragma once

#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Component;
class ComponentType;
class LayoutController;
class RectTransform;
class SceneObject;

// A canvas's tree as its last layout pass saw it: each object with its components and the roles they play in
// a pass, flat and depth first. A pass walks the list once: it compares each object against it (pointers
// only, no casts) and places the rectangles whose inputs changed, so an unchanged canvas costs one walk over
// a plain list. Where an object, a component or a child came, went, moved or was switched, the list is made
// again from the tree and the pass starts over.
class LayoutPlan {
public:
    // The root's rectangle transform, or nullptr; the list is made again for a root it was not made for.
    RectTransform* RootTransform(SceneObject& root);
    // Places the rectangles of the root's tree whose inputs changed since the last pass. Layout controllers
    // arrange their children on every pass, so only children they actually moved are placed again.
    void Refresh(const UiRect& rect, Vector2 scale);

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
        // The nearest object above with a rectangle, whose rectangle this one is placed in; none for the
        // root's.
        uint32_t frame;
        // One past the object's last descendant in the list.
        uint32_t end;
        uint32_t firstComponent;
        uint32_t componentCount;
        uint32_t firstController;
        uint32_t controllerCount;
        bool active;
        // A canvas inside the canvas lays itself out and draws itself.
        bool nestedCanvas;
    };

    bool Pass(const UiRect& rect, Vector2 scale);
    bool NodeMatches(uint32_t index) const;
    void PlaceIfMoved(const Node& node, const UiRect& rect, Vector2 scale) const;
    void CloseControllersBefore(uint32_t index);
    void Rebuild(SceneObject& root);
    void Add(SceneObject& object, uint32_t frame, bool root);

    std::vector<Node> nodes_;
    std::vector<Seen> components_;
    std::vector<Controller> controllers_;
    // Objects whose controllers have arranged their children and wait for their subtree to be placed.
    std::vector<uint32_t> open_;
};

} // namespace Engine
