/*
 * Checks the back key each frame and shows the exit panel; without an assigned panel it does
 * nothing.
 */
#include "gui/small/ExitButton.h"

#include "engine/input/Input.h"
#include "gui/panels/UIPanel.h"

namespace GUI {

void ExitButton::OnFrame(float /*deltaTime*/) {
    if (exitPanel && Engine::Input::Global().BackPressed()) {
        exitPanel->Show();
    }
}

} // namespace GUI
