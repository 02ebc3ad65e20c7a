#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>
#include <vector>

namespace Engine {
class UIText;
}

namespace GUI {

// One settings switch with arrows on both sides. It saves and takes effect at once, so leaving the game any
// way never loses a change.
class Tumbler : public Engine::Component {
public:
    // effectsTumbler: the comfort switch for screen shake and impact flashes; option 1 means off.
    // joystickModeTumbler: fixed (0) or floating (1); joystickSizeTumbler: small, medium, large.
    // slowMotionTumbler: the comfort choice of slow motion, the record's slowMotion as the option.
    enum TumblerTypes {
        musicTumbler = 0,
        soundTumbler = 1,
        joystickTumbler = 2,
        effectsTumbler = 3,
        joystickModeTumbler = 4,
        joystickSizeTumbler = 5,
        slowMotionTumbler = 6,
        hapticsTumbler = 7
    };

    Engine::Handle<Engine::UIText> text;
    std::vector<std::string> localeStrings;
    int tumblerType = musicTumbler;
    int CurOption = 0;

    // Selects an option, wrapping at both ends, and shows its word.
    void SetCurOption(int value);
    int curOption() const { return CurOption; }

    void OnLeftClick();
    void OnRightClick();
    // The option that the record's setting stands for.
    void ReadRecord();

    void OnFirstFrame() override;
    void OnEnable() override { ReadRecord(); }

private:
    void Step(int by);
    void ShowWord();
};

} // namespace GUI
