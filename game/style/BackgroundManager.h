#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace Game {

// Shows the background picture of the visual style the scene starts with on its object's sprite, and
// dresses the level's walls and floors to match. A level that names a theme gets that theme's backdrop;
// one without keeps its own pictures, and its walls take the default theme.
class BackgroundManager : public Engine::Component {
public:
    std::vector<std::string> Backgrounds;
    int curBackground = 0;
    // "Mountains", "City", "Cave" or "Factory" (the campaign changes it every few levels); empty: the
    // pictures of Backgrounds.
    std::string theme;

    void SetBackground();

    void OnCreate() override;
    void OnFirstFrame() override;
};

} // namespace Game
