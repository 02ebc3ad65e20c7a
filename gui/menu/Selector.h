#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"

#include <string>
#include <vector>

namespace Engine {
class RectTransform;
class SceneObject;
class UIImage;
} // namespace Engine

namespace GUI {

// One carousel of heroes or weapons. Its items are pictures by name, or templates (fighters, weapons) whose
// picture is composed from their own sprites, so a menu picture never drifts from what fights.
class Selector : public Engine::Component {
public:
    std::vector<std::string> sprites;
    // When set, they are the items; an empty entry is an item without a picture (empty hands).
    std::vector<Engine::Handle<Engine::SceneObject>> templates;
    int curItem = 0;
    Engine::Handle<Engine::UIImage> itemImage;
    Engine::Handle<Engine::RectTransform> imageRect;

    int ItemCount() const;
    void NextItem();
    void PrevItem();
    // Draws the current item in the child named "CurItem".
    void ShowItem();

    void OnFirstFrame() override { ShowItem(); }
    // A panel shown again shows what the record or the style now says.
    void OnEnable() override { ShowItem(); }

private:
    void Step(int by, Engine::Vector2 target);
    Engine::Sequence Transition(Engine::Vector2 target);

    Engine::SequenceId transition_ = 0;
};

} // namespace GUI
