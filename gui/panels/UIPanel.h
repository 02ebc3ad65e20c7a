#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"

namespace Engine {
class RectTransform;
}

namespace GUI {

// A screen or overlay on the canvas. Show and Close either slide it between its closed position and
// the anchored position (0, 0) over effectTime, or switch it on and off at once. Show tells the
// panel's components that they are being shown (OnShow), so they can refresh what they display.
class UIPanel : public Engine::Component {
public:
    bool effect = true;
    float effectTime = 0.0f;
    Engine::Vector2 initialPos;
    Engine::Handle<Engine::RectTransform> PanelRect;

    void Show();
    void Close();

    // The panel on the object or its nearest ancestor that has one, for a back button closing its screen.
    static UIPanel* Of(const Engine::SceneObject& object);

    void OnCreate() override;

private:
    void StartSlide(Engine::Vector2 target);
    Engine::Sequence MovePanel(Engine::Vector2 target);

    Engine::SequenceId slide_ = 0;
    bool activating_ = false;
};

} // namespace GUI
