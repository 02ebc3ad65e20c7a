#include "engine/ui/LayoutPlan.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void LayoutPlan::Update(SceneObject& root) {
    if (nodes_.empty() || nodes_.front().object != &root || !Matches()) {
        Rebuild(root);
    }
}

RectTransform* LayoutPlan::RootTransform() const {
    return nodes_.empty() ? nullptr : nodes_.front().transform;
}

// Depth first, a parent before its children: every object but the root is known to be alive only because
// its parent, checked before it, still lists it, so the first difference ends the comparison.
bool LayoutPlan::Matches() const {
    for (const Node& node : nodes_) {
        if (!NodeMatches(node)) {
            return false;
        }
    }
    return true;
}

bool LayoutPlan::NodeMatches(const Node& node) const {
    const SceneObject& object = *node.object;
    if (object.ActiveSelf() != node.active) {
        return false;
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
    if (!node.active || node.nestedCanvas) {
        return true;
    }
    const auto& children = object.Children();
    if (children.size() != node.childCount) {
        return false;
    }
    for (uint32_t i = 0; i < node.childCount; ++i) {
        if (children[i] != nodes_[children_[node.firstChild + i]].object) {
            return false;
        }
    }
    return true;
}

void LayoutPlan::Rebuild(SceneObject& root) {
    nodes_.clear();
    components_.clear();
    controllers_.clear();
    children_.clear();
    Add(root, true);
}

uint32_t LayoutPlan::Add(SceneObject& object, bool root) {
    const auto index = static_cast<uint32_t>(nodes_.size());
    Node node{&object,
              nullptr,
              static_cast<uint32_t>(components_.size()),
              0,
              static_cast<uint32_t>(controllers_.size()),
              0,
              0,
              0,
              object.ActiveSelf(),
              false};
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
    if (node.active && !node.nestedCanvas) {
        node.firstChild = static_cast<uint32_t>(children_.size());
        node.childCount = static_cast<uint32_t>(object.Children().size());
        children_.resize(children_.size() + node.childCount);
    }
    nodes_.push_back(node);
    for (uint32_t i = 0; i < node.childCount; ++i) {
        const uint32_t child = Add(*object.Children()[i], false);
        children_[node.firstChild + i] = child;
    }
    return index;
}

void LayoutPlan::Refresh(const UiRect& rect, Vector2 scale) {
    if (!nodes_.empty()) {
        RefreshNode(0, rect, scale);
    }
}

// The same calls in the same order as a whole pass (UiLayout::Place), skipping only placements that would
// give the rectangles they already have: a rectangle is a function of its inputs alone.
void LayoutPlan::RefreshNode(uint32_t index, const UiRect& parentRect, Vector2 parentScale) {
    const Node& node = nodes_[index];
    if (!node.active || node.nestedCanvas) {
        return;
    }
    RectTransform* transform = node.transform;
    if (transform && !transform->IsPlacedFor(parentRect, parentScale)) {
        transform->Place(parentRect, parentScale);
    }
    const auto eachController = [this, &node](auto&& call) {
        for (uint32_t i = 0; i < node.controllerCount; ++i) {
            const Controller& each = controllers_[node.firstController + i];
            if (each.component->Enabled()) {
                call(*each.controller);
            }
        }
    };
    eachController([](LayoutController& controller) { controller.ArrangeChildren(); });
    const UiRect rect = transform ? transform->Rect() : parentRect;
    const Vector2 scale = transform ? transform->Scale() : parentScale;
    for (uint32_t i = 0; i < node.childCount; ++i) {
        RefreshNode(children_[node.firstChild + i], rect, scale);
    }
    eachController([](LayoutController& controller) { controller.AfterLayout(); });
}

} // namespace Engine
