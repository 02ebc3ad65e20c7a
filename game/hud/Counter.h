#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <string>

namespace Engine {
class RectTransform;
class UIText;
} // namespace Engine

namespace Game {

// The start countdown: shows countFrom ... 1 and then textOnEnd, each growing from its start scale to
// zoomFactor, and lets the fight begin (the level becomes active) once the last text has grown.
class Counter : public Engine::Component {
public:
    float zoomSpeed = 10.0f;
    float zoomFactor = 3.0f;
    int countFrom = 3;
    std::string textOnEnd = "GO!";
    Engine::Vector2 startScale{1.0f, 1.0f};
    Engine::Handle<Engine::UIText> counterText;
    int curCount = 3;
    Engine::Handle<Engine::RectTransform> r_tform;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame(float deltaTime) override;

private:
    void ShowCount();
};

} // namespace Game
