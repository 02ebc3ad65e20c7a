#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>
#include <vector>

namespace Engine {
class UIText;
}

namespace GUI {

// A settings row about the screen rather than the record: fullscreen (which the player can also leave with
// the browser's or the desktop's own keys, so the row follows what the screen does) or the drawing density of
// the browser page (kept by the page, which needs it before the game starts). A row the device cannot offer
// hides.
class ScreenSwitch : public Engine::Component {
public:
    enum ScreenTypes { fullscreenSwitch = 0, densitySwitch = 1 };
    // The density caps offered, in the order of their words; 0 is the screen's own density.
    static constexpr float DensityCaps[] = {1.0f, 1.5f, 2.0f, 0.0f};

    Engine::Handle<Engine::UIText> text;
    // fullscreenSwitch: the words for off and on; densitySwitch: one word per cap of DensityCaps.
    std::vector<std::string> localeStrings;
    int screenType = fullscreenSwitch;

    void OnLeftClick() { Step(-1); }
    void OnRightClick() { Step(+1); }
    // The option shown now.
    int CurrentOption() const;

    void OnFirstFrame() override;
    void OnFrame(float deltaTime) override;

private:
    void Step(int by);
    void ShowWord();
    int shown_ = -1;
};

} // namespace GUI
