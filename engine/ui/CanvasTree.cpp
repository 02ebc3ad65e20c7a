#include "engine/ui/CanvasTree.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGraphic.h"

#include <typeinfo>
#include <utility>

namespace Engine {

RectTransform* CanvasTree::RootTransform(SceneObject& root) {
    if (nodes_.empty() || nodes_.front().object != &root || !NodeMatches(0)) {
        Rebuild(root);
    }
    return nodes_.front().transform;
}

void CanvasTree::Refresh(const UiRect& rect, Vector2 scale, const UiRect& safe) {
    safe_ = safe;
    if (nodes_.empty() || Pass(rect, scale)) {
        return;
    }
    // What the stopped pass did is done again: placing and arranging give the same result twice.
    Rebuild(*nodes_.front().object);
    Pass(rect, scale);
}

// The same calls in the same order as a whole pass (UiLayout::Place), skipping only placements that would
// give the rectangles they already have: a rectangle is a function of its inputs alone.
bool CanvasTree::Pass(const UiRect& rect, Vector2 scale) {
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

void CanvasTree::PlaceIfMoved(const Node& node, const UiRect& rect, Vector2 scale) const {
    if (!node.transform) {
        return;
    }
    const RectTransform* frame = node.frame == none ? nullptr : nodes_[node.frame].transform;
    const bool stretched =
        node.transform->anchorMin == Vector2{0.0f, 0.0f} && node.transform->anchorMax == Vector2{1.0f, 1.0f};
    const UiRect& parentRect = !frame ? rect : node.frame == 0 && !stretched ? safe_ : frame->Rect();
    const Vector2 parentScale = frame ? frame->Scale() : scale;
    if (!node.transform->IsPlacedFor(parentRect, parentScale)) {
        node.transform->Place(parentRect, parentScale);
    }
}

void CanvasTree::CloseControllersBefore(uint32_t index) {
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
bool CanvasTree::NodeMatches(uint32_t index) const {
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

void CanvasTree::Update(SceneObject& root) {
    if (nodes_.empty() || nodes_.front().object != &root) {
        Rebuild(root);
        return;
    }
    for (uint32_t index = 0; index < nodes_.size(); ++index) {
        if (!NodeMatches(index)) {
            Rebuild(root);
            return;
        }
    }
}

std::optional<UiRect> CanvasTree::ClipAbove(uint32_t index) const {
    const uint32_t masked = nodes_[index].maskAbove;
    if (masked == none) {
        return std::nullopt;
    }
    // Outermost first, as the masks nest.
    std::optional<UiRect> clip = ClipAbove(masked);
    if (nodes_[masked].mask->Enabled()) {
        const UiRect& own = nodes_[masked].transform->Rect();
        clip = clip ? clip->Intersect(own) : own;
    }
    return clip;
}

void CanvasTree::Rebuild(SceneObject& root) {
    nodes_.clear();
    components_.clear();
    controllers_.clear();
    handlers_.clear();
    graphics_.clear();
    Add(root, none, none, true);
}

void CanvasTree::Add(SceneObject& object, uint32_t frame, uint32_t maskAbove, bool root) {
    const auto index = static_cast<uint32_t>(nodes_.size());
    Node node{};
    node.object = &object;
    node.frame = frame;
    node.maskAbove = maskAbove;
    node.end = index + 1;
    node.active = object.ActiveSelf();
    node.firstComponent = static_cast<uint32_t>(components_.size());
    node.firstController = static_cast<uint32_t>(controllers_.size());
    node.firstHandler = static_cast<uint32_t>(handlers_.size());
    node.firstGraphic = static_cast<uint32_t>(graphics_.size());
    if (!node.active) {
        nodes_.push_back(node);
        return;
    }
    for (const auto& component : object.Components()) {
        components_.push_back({component.get(), &component->Type()});
        AddRoles(node, *component, root);
    }
    node.componentCount = static_cast<uint32_t>(components_.size()) - node.firstComponent;
    node.controllerCount = static_cast<uint32_t>(controllers_.size()) - node.firstController;
    node.handlerCount = static_cast<uint32_t>(handlers_.size()) - node.firstHandler;
    node.graphicCount = static_cast<uint32_t>(graphics_.size()) - node.firstGraphic;
    nodes_.push_back(node);
    if (!node.nestedCanvas) {
        const uint32_t childFrame = node.transform ? index : frame;
        const uint32_t childMask = node.mask && node.transform ? index : maskAbove;
        for (SceneObject* child : object.Children()) {
            Add(*child, childFrame, childMask, false);
        }
        nodes_[index].end = static_cast<uint32_t>(nodes_.size());
    }
}

namespace {

enum Role : uint8_t {
    rectangle = 1 << 0,
    clipping = 1 << 1,
    arranging = 1 << 2,
    pressable = 1 << 3,
    drawn = 1 << 4,
    canvas = 1 << 5,
};

uint8_t FindRoles(Component& component) {
    uint8_t roles = 0;
    roles |= dynamic_cast<RectTransform*>(&component) ? rectangle : 0;
    roles |= dynamic_cast<RectMask*>(&component) ? clipping : 0;
    roles |= dynamic_cast<LayoutController*>(&component) ? arranging : 0;
    roles |= dynamic_cast<PointerHandler*>(&component) ? pressable : 0;
    roles |= dynamic_cast<UiGraphic*>(&component) ? drawn : 0;
    roles |= dynamic_cast<Canvas*>(&component) ? canvas : 0;
    return roles;
}

// A class's roles never change, and the casts that find them out were the dearest step of making the list
// again: they are remembered per class (type identities compared as addresses, which needs no name
// comparison).
uint8_t RolesOf(Component& component) {
    static std::vector<std::pair<const std::type_info*, uint8_t>> known;
    const std::type_info* type = &typeid(component);
    for (const auto& [seen, roles] : known) {
        if (seen == type) {
            return roles;
        }
    }
    known.emplace_back(type, FindRoles(component));
    return known.back().second;
}

} // namespace

// The first rectangle and the first mask of an object count, as GetComponent finds them.
void CanvasTree::AddRoles(Node& node, Component& component, bool root) {
    const uint8_t roles = RolesOf(component);
    if ((roles & rectangle) && !node.transform) {
        node.transform = static_cast<RectTransform*>(&component);
    }
    if ((roles & clipping) && !node.mask) {
        node.mask = static_cast<RectMask*>(&component);
    }
    if (roles & arranging) {
        controllers_.push_back({&component, dynamic_cast<LayoutController*>(&component)});
    }
    if (roles & pressable) {
        handlers_.push_back({&component, dynamic_cast<PointerHandler*>(&component)});
    }
    if (roles & drawn) {
        graphics_.push_back(static_cast<UiGraphic*>(&component));
    }
    node.nestedCanvas = node.nestedCanvas || (!root && (roles & canvas));
}

} // namespace Engine
