#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace GUI {

class UIPanel;

// The back key (Escape on a keyboard) asks the exit question.
class ExitButton : public Engine::Component {
public:
    Engine::Handle<UIPanel> exitPanel;

    void OnFrame(float deltaTime) override;
};

} // namespace GUI
