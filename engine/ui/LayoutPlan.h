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

// A canvas's tree as its last layout pass saw it: each object with its components and the roles they play
// in a pass, flat and depth first. A pass first compares the tree against it (pointers only, no casts) and
// looks the roles up again only when an object, a component or a child came, went, moved or was switched;
// the rectangles are then refreshed from it, so an unchanged canvas costs a walk over a few plain lists.
class LayoutPlan {
public:
    // What the tree holds now; cheap when nothing of its shape changed since the last call.
    void Update(SceneObject& root);
    // The root's own rectangle transform, or nullptr.
    RectTransform* RootTransform() const;
    // Places the subtrees whose rectangles' inputs changed; layout controllers arrange their children on
    // every pass, so only children they actually moved are placed again.
    void Refresh(const UiRect& rect, Vector2 scale);

private:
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
        uint32_t firstComponent;
        uint32_t componentCount;
        uint32_t firstController;
        uint32_t controllerCount;
        uint32_t firstChild;
        uint32_t childCount;
        bool active;
        // A canvas inside the canvas lays itself out and draws itself.
        bool nestedCanvas;
    };

    bool Matches() const;
    bool NodeMatches(const Node& node) const;
    void Rebuild(SceneObject& root);
    uint32_t Add(SceneObject& object, bool root);
    void RefreshNode(uint32_t index, const UiRect& parentRect, Vector2 parentScale);

    std::vector<Node> nodes_;
    std::vector<Seen> components_;
    std::vector<Controller> controllers_;
    std::vector<uint32_t> children_;
};

} // namespace Engine
