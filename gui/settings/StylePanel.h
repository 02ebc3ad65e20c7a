#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <vector>

namespace Engine {
class Button;
class RectTransform;
} // namespace Engine

namespace GUI {

// The choice of the visual style: classic (dark), white and colour. The menu behind follows at once; the
// fight scenes read the style when they start.
class StylePanel : public Engine::Component {
public:
    // At the index of their style.
    std::vector<Engine::Handle<Engine::Button>> buttons;
    // The mark under the current style's button ("Selector" in scene data).
    Engine::Handle<Engine::RectTransform> pointer;

    void OnClassicThemeClick();
    void OnWhiteThemeClick();
    void OnColorThemeClick();
    void OnBackClick();
    // Moves the mark under the current style's button, sideways only.
    void SetPointer();

    void OnFirstFrame() override { SetPointer(); }
    void OnEnable() override { SetPointer(); }

    static constexpr int StyleCount = 3;

private:
    void Choose(int style, bool click);
    // The menu's background, style-coloured labels and fighter pictures take the new style.
    void Restyle();
};

} // namespace GUI
