#include "engine/ui/UiLayout.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectTransform.h"

#include <typeinfo>
#include <utility>
#include <vector>

namespace Engine {

void UiLayout::Place(SceneObject& object, const UiRect& parentRect, Vector2 parentScale) {
    if (!object.ActiveSelf()) {
        return;
    }
    UiRect rect = parentRect;
    Vector2 scale = parentScale;
    if (auto* transform = object.GetComponent<RectTransform>()) {
        transform->Place(parentRect, parentScale);
        rect = transform->Rect();
        scale = transform->Scale();
    }
    // Walked in place rather than gathered: a pass must not allocate.
    const auto eachController = [&object](auto&& call) {
        for (const auto& component : object.Components()) {
            if (component->Enabled()) {
                if (auto* controller = dynamic_cast<LayoutController*>(component.get())) {
                    call(*controller);
                }
            }
        }
    };
    eachController([](LayoutController& controller) { controller.ArrangeChildren(); });
    for (SceneObject* child : object.Children()) {
        if (!child->GetComponent<Canvas>()) {
            Place(*child, rect, scale);
        }
    }
    eachController([](LayoutController& controller) { controller.AfterLayout(); });
}

namespace {

// What the pass needs to know of an object, found in one look at its components. Types are compared directly
// (neither a RectTransform nor a Canvas has subtypes), and whether a type arranges children is remembered per
// type: the cast that finds it out was the dearest step of a pass that places nothing.
struct Roles {
    const RectTransform* transform = nullptr;
    bool canvas = false;
    bool controller = false;
};

bool ArrangesChildren(const Component& component) {
    static std::vector<std::pair<const std::type_info*, bool>> known;
    const std::type_info& type = typeid(component);
    for (const auto& [seen, arranges] : known) {
        if (seen == &type) {
            return arranges;
        }
    }
    const bool arranges = dynamic_cast<const LayoutController*>(&component) != nullptr;
    known.emplace_back(&type, arranges);
    return arranges;
}

Roles RolesOf(const SceneObject& object) {
    Roles roles;
    for (const auto& component : object.Components()) {
        const std::type_info& type = typeid(*component);
        if (type == typeid(RectTransform)) {
            roles.transform = static_cast<const RectTransform*>(component.get());
        } else if (type == typeid(Canvas)) {
            roles.canvas = true;
        } else if (component->Enabled() && ArrangesChildren(*component)) {
            roles.controller = true;
        }
    }
    return roles;
}

void RefreshWith(SceneObject& object, const Roles& roles, const UiRect& parentRect, Vector2 parentScale) {
    if (!object.ActiveSelf()) {
        return;
    }
    const RectTransform* transform = roles.transform;
    // A controller arranges by settings of its own and by its children: its subtree is placed every pass.
    if ((transform && !transform->IsPlacedFor(parentRect, parentScale)) || roles.controller) {
        UiLayout::Place(object, parentRect, parentScale);
        return;
    }
    const UiRect rect = transform ? transform->Rect() : parentRect;
    const Vector2 scale = transform ? transform->Scale() : parentScale;
    for (SceneObject* child : object.Children()) {
        if (child->ActiveSelf()) {
            const Roles childRoles = RolesOf(*child);
            if (!childRoles.canvas) {
                RefreshWith(*child, childRoles, rect, scale);
            }
        }
    }
}

} // namespace

void UiLayout::Refresh(SceneObject& object, const UiRect& parentRect, Vector2 parentScale) {
    RefreshWith(object, RolesOf(object), parentRect, parentScale);
}

void UiLayout::PlaceAgain(SceneObject& object) {
    if (const auto* transform = object.GetComponent<RectTransform>()) {
        Place(object, transform->ParentRect(), transform->ParentScale());
    }
}

} // namespace Engine
