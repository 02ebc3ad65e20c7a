#pragma once

#include "engine/core/Component.h"

namespace GUI {

// A button that goes back to the level list at once. The list is a panel of the main menu, so the menu is
// told to open it on arrival.
class MenuButton : public Engine::Component {
public:
    void BackToMenu();
};

} // namespace GUI
