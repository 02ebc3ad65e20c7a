#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace Engine {
class UIText;
}

namespace GUI {

// The first-time steering hint of a fight: drag the stick on a touch screen, the keys on the desktop. It
// stays until the first player steers, and the game record keeps that it was followed, so it shows once.
class ControlHint : public Engine::Component {
public:
    // The text on the same object or below it.
    Engine::Handle<Engine::UIText> text;
    std::string touchKey = "HintDrag";
    std::string keysKey = "HintKeys";
    // How far an axis must be pushed to count as steering.
    float steerThreshold = 0.2f;

    void OnFirstFrame() override;
    void OnFrame(float deltaTime) override;

private:
    bool PlayerSteers() const;
};

} // namespace GUI
