#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
class UIText;
}

namespace Game {

// Colours a text label for the visual style the scene starts with: white on the classic dark
// background, black on the light ones.
class TextColor : public Engine::Component {
public:
    Engine::Handle<Engine::UIText> textField;

    // The text colour of a background style.
    static Engine::Color ForStyle(int backgroundStyle);
    // The same for the style of the game record.
    static Engine::Color Current();

    void OnFirstFrame() override;
};

} // namespace Game
