/*
 * Loads the scene named "MainMenu" on the component's first frame.
 */
#include "gui/small/Splash.h"

#include "engine/Runtime.h"

namespace GUI {

void Splash::OnFirstFrame() {
    Engine::Runtime::Current().Scenes().LoadScene("MainMenu");
}

} // namespace GUI
