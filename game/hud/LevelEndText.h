#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace Engine {
class RectTransform;
}

namespace Game {

// The banner that announces how the level ended; once it has grown to zoomFactor it opens the
// level's result panel and goes.
class LevelEndText : public Engine::Component {
public:
    float zoomFactor = 2.0f;
    float zoomSpeed = 10.0f;
    Engine::Handle<Engine::RectTransform> r_tform;

    // The banner's words for the mode and outcome.
    static std::string Wording(bool endlessMode, bool twoPlayersMode, bool isWin);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame(float deltaTime) override;
};

} // namespace Game
