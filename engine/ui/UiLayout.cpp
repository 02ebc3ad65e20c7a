/*
 * Walks a subtree recursively, handing each object's finished rectangle and scale down as the
 * parent values of its children. Controllers on an object run twice, once before its children are
 * placed and once after the whole subtree beneath it is done.
 */
#include "engine/ui/UiLayout.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectTransform.h"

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
    // This must come before the loop below, which reads the children's transforms; arranged later,
    // they would keep their old places for this pass.
    eachController([](LayoutController& controller) { controller.ArrangeChildren(); });
    for (SceneObject* child : object.Children()) {
        // Only children are tested, so a pass may start at a canvas; a nested one is skipped with
        // everything under it.
        if (!child->GetComponent<Canvas>()) {
            Place(*child, rect, scale);
        }
    }
    eachController([](LayoutController& controller) { controller.AfterLayout(); });
}

void UiLayout::PlaceAgain(SceneObject& object) {
    if (const auto* transform = object.GetComponent<RectTransform>()) {
        // Uses the parent values stored in the transform, so a parent that has changed since is
        // not noticed.
        Place(object, transform->ParentRect(), transform->ParentScale());
    }
}

} // namespace Engine
