#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace Engine {
class UIText;
}

namespace GUI {

// The label of a campaign level: "Level" and the level's own number, counted from 1 as the level list counts
// them. Outside the campaign's scenes it hides itself.
class LevelPanel : public Engine::Component {
public:
    Engine::Handle<Engine::UIText> TextField;

    // The number a player knows the level by, or 0 when the scene is not a campaign level.
    static int LevelNumber(int buildIndex, int nonLevelScenes);
    static std::string Wording(int levelNumber);

    void OnFirstFrame() override;
};

} // namespace GUI
