#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace Engine {
class UIText;
}

namespace GUI {

// "Save replay" on the result screen: the fight just played, kept as a file (in the preference folder on the
// desktop, a download in the browser) and as a link to the browser build that plays it, copied for the player
// to pass on. The line under it names the file.
class ReplayShare : public Engine::Component {
public:
    Engine::Handle<Engine::UIText> noteText;

    void onSaveReplayClick();

    // The link that opens the browser build straight into the fight: the page's address (in the browser, the
    // page's own) followed by "#replay=" and the fight.
    static std::string Link(const std::string& page, const std::string& fightText);

private:
    void Tell(const std::string& text);
};

} // namespace GUI
