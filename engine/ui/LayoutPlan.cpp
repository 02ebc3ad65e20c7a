#include "engine/ui/LayoutPlan.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

RectTransform* LayoutPlan::RootTransform(SceneObject& root) {
    if (nodes_.empty() || nodes_.front().object != &root || !NodeMatches(0)) {
        Rebuild(root);
    }
    return nodes_.front().transform;
}

void LayoutPlan::Refresh(const UiRect& rect, Vector2 scale) {
    if (nodes_.empty() || Pass(rect, scale)) {
        return;
    }
    // What the stopped pass did is done again: placing and arranging give the same result twice.
    Rebuild(*nodes_.front().object);
    Pass(rect, scale);
}

// The same calls in the same order as a whole pass (UiLayout::Place), skipping only placements that would
// give the rectangles they already have: a rectangle is a function of its inputs alone.
bool LayoutPlan::Pass(const UiRect& rect, Vector2 scale) {
    open_.clear();
    for (uint32_t index = 0; index < nodes_.size(); ++index) {
        CloseControllersBefore(index);
        if (!NodeMatches(index)) {
            return false;
        }
        const Node& node = nodes_[index];
        if (!node.active || node.nestedCanvas) {
            continue;
        }
        PlaceIfMoved(node, rect, scale);
        if (node.controllerCount > 0) {
            for (uint32_t i = 0; i < node.controllerCount; ++i) {
                const Controller& each = controllers_[node.firstController + i];
                if (each.component->Enabled()) {
                    each.controller->ArrangeChildren();
                }
            }
            open_.push_back(index);
        }
    }
    CloseControllersBefore(static_cast<uint32_t>(nodes_.size()));
    return true;
}

void LayoutPlan::PlaceIfMoved(const Node& node, const UiRect& rect, Vector2 scale) const {
    if (!node.transform) {
        return;
    }
    const RectTransform* frame = node.frame == none ? nullptr : nodes_[node.frame].transform;
    const UiRect& parentRect = frame ? frame->Rect() : rect;
    const Vector2 parentScale = frame ? frame->Scale() : scale;
    if (!node.transform->IsPlacedFor(parentRect, parentScale)) {
        node.transform->Place(parentRect, parentScale);
    }
}

void LayoutPlan::CloseControllersBefore(uint32_t index) {
    while (!open_.empty() && nodes_[open_.back()].end <= index) {
        const Node& node = nodes_[open_.back()];
        open_.pop_back();
        for (uint32_t i = 0; i < node.controllerCount; ++i) {
            const Controller& each = controllers_[node.firstController + i];
            if (each.component->Enabled()) {
                each.controller->AfterLayout();
            }
        }
    }
}

// Depth first, a parent before its children: every object but the root is known to be alive only because its
// parent, compared before it, still lists it, so a pass stops at the first difference.
bool LayoutPlan::NodeMatches(uint32_t index) const {
    const Node& node = nodes_[index];
    const SceneObject& object = *node.object;
    if (object.ActiveSelf() != node.active) {
        return false;
    }
    if (!node.active) {
        // Nothing of a switched-off object is used until it is switched on, which remakes the list.
        return true;
    }
    const auto& components = object.Components();
    if (components.size() != node.componentCount) {
        return false;
    }
    for (uint32_t i = 0; i < node.componentCount; ++i) {
        const Seen& seen = components_[node.firstComponent + i];
        // The type as well: a removed component's memory may hold a new one of another kind.
        if (components[i].get() != seen.component || &components[i]->Type() != seen.type) {
            return false;
        }
    }
    if (node.nestedCanvas) {
        return true;
    }
    uint32_t child = index + 1;
    for (const SceneObject* each : object.Children()) {
        if (child >= node.end || nodes_[child].object != each) {
            return false;
        }
        child = nodes_[child].end;
    }
    return child == node.end;
}

void LayoutPlan::Rebuild(SceneObject& root) {
    nodes_.clear();
    components_.clear();
    controllers_.clear();
    Add(root, none, true);
}

void LayoutPlan::Add(SceneObject& object, uint32_t frame, bool root) {
    const auto index = static_cast<uint32_t>(nodes_.size());
    Node node{&object,
              nullptr,
              frame,
              index + 1,
              static_cast<uint32_t>(components_.size()),
              0,
              static_cast<uint32_t>(controllers_.size()),
              0,
              object.ActiveSelf(),
              false};
    if (!node.active) {
        nodes_.push_back(node);
        return;
    }
    for (const auto& component : object.Components()) {
        components_.push_back({component.get(), &component->Type()});
        if (auto* transform = dynamic_cast<RectTransform*>(component.get()); transform && !node.transform) {
            node.transform = transform;
        }
        if (auto* controller = dynamic_cast<LayoutController*>(component.get())) {
            controllers_.push_back({component.get(), controller});
        }
        node.nestedCanvas = node.nestedCanvas || (!root && dynamic_cast<Canvas*>(component.get()));
    }
    node.componentCount = static_cast<uint32_t>(components_.size()) - node.firstComponent;
    node.controllerCount = static_cast<uint32_t>(controllers_.size()) - node.firstController;
    nodes_.push_back(node);
    if (!node.nestedCanvas) {
        const uint32_t childFrame = node.transform ? index : frame;
        for (SceneObject* child : object.Children()) {
            Add(*child, childFrame, false);
        }
        nodes_[index].end = static_cast<uint32_t>(nodes_.size());
    }
}

} // namespace Engine
