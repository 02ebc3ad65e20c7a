/*
 * Turns a carousel by one item with a short animation. NextItem and PrevItem both go through Step,
 * which changes curItem at once, starts Transition and then tells the parent object. Transition
 * slides, shrinks and fades the old picture, puts the image back in place and lets ShowItem draw
 * the new one, so curItem already holds the new choice while the old picture is still leaving.
 */
#include "gui/menu/Selector.h"

#include "engine/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "gui/menu/Portrait.h"

#include <algorithm>

namespace GUI {

namespace {

constexpr float TransitionTime = 0.2f;
constexpr float SlideDistance = 160.0f;

} // namespace

int Selector::ItemCount() const {
    return static_cast<int>(templates.empty() ? sprites.size() : templates.size());
}

void Selector::ShowItem() {
    Engine::SceneObject* item = nullptr;
    for (Engine::SceneObject* child : Object().Children()) {
        if (child->Name() == "CurItem") {
            item = child;
            break;
        }
    }
    if (!item) {
        return;
    }
    itemImage = item->GetComponent<Engine::UIImage>();
    imageRect = item->GetComponent<Engine::RectTransform>();
    const int count = ItemCount();
    if (count == 0) {
        return;
    }
    // Callers may set curItem straight from a record, so it is brought into range here: with 4
    // items, 9 becomes 3. The clamp needs at least one item, hence the return above.
    curItem = std::clamp(curItem, 0, count - 1);
    const Engine::SceneObject* original = templates.empty() ? nullptr : templates[curItem].Get();
    if (!templates.empty()) {
        Portrait::Compose(*item, original);
    }
    // A picture by name where no template gives one (empty hands).
    if (itemImage) {
        itemImage->sprite = !original && curItem < static_cast<int>(sprites.size()) ? sprites[curItem] : "";
        itemImage->color.a = itemImage->sprite.empty() ? 0.0f : 1.0f;
    }
}

void Selector::NextItem() {
    Step(+1, {-SlideDistance, 0.0f});
}

void Selector::PrevItem() {
    Step(-1, {SlideDistance, 0.0f});
}

void Selector::Step(int by, Engine::Vector2 target) {
    const int count = ItemCount();
    if (count > 0) {
        // Wraps both ways. A remainder keeps its sign in C++, so count is added: with 5 items, a
        // step back from 0 gives -1, then 4.
        curItem = ((curItem + by) % count + count) % count;
    }
    // Two transitions at once would both move the same image. The new one starts from wherever the
    // old one left it.
    StopSequence(transition_);
    transition_ = StartSequence(Transition(target), "Transition");
    if (Engine::SceneObject* parent = Object().Parent()) {
        parent->SendMessage("OnItemChanged");
    }
}

Engine::Sequence Selector::Transition(Engine::Vector2 target) {
    if (!imageRect) {
        ShowItem();
        co_return;
    }
    const Engine::Vector2 start = imageRect->anchoredPosition;
    float progress = 0.0f;
    while (true) {
        progress += Engine::Runtime::Current().GetTime().deltaTime / TransitionTime;
        const float t = std::clamp(progress, 0.0f, 1.0f);
        if (!imageRect) {
            co_return;
        }
        if (t >= 1.0f) {
            imageRect->anchoredPosition = {0.0f, 0.0f};
            imageRect->Object().SetLocalScale({1.0f, 1.0f});
            Portrait::SetOpacity(imageRect->Object(), 1.0f);
            ShowItem();
            co_return;
        }
        imageRect->anchoredPosition = Engine::Vector2::Lerp(start, target, t);
        const float scale = 1.0f - 0.75f * t;
        imageRect->Object().SetLocalScale({scale, scale});
        Portrait::SetOpacity(imageRect->Object(), 1.0f - t);
        co_await Engine::WaitNextFrame();
    }
}

} // namespace GUI
