#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace Game {

// Shows the background picture of the visual style the scene starts with on its object's sprite.
class BackgroundManager : public Engine::Component {
public:
    std::vector<std::string> Backgrounds;
    int curBackground = 0;
    // The look of the level's surroundings ("Mountains", "City", "Cave", "Factory"); the campaign changes it
    // every few levels.
    std::string theme;

    void SetBackground();

    void OnCreate() override;
};

} // namespace Game
