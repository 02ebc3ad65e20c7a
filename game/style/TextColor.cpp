/*
 * Colours the label on the component's own object once, on its first frame, from the style in the
 * game record. A later change of style does not recolour it here.
 */
#include "game/style/TextColor.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UIText.h"
#include "game/progress/GameData.h"

namespace Game {

Engine::Color TextColor::ForStyle(int backgroundStyle) {
    // Only style 0 gives white; 1, 2 and any other number give black.
    return backgroundStyle == 0 ? Engine::Color{1.0f, 1.0f, 1.0f, 1.0f}
                                : Engine::Color{0.0f, 0.0f, 0.0f, 1.0f};
}

Engine::Color TextColor::Current() {
    return ForStyle(GameData::Instance()->backgroundStyle);
}

void TextColor::OnFirstFrame() {
    textField = Object().GetComponent<Engine::UIText>();
    // An object without a text label is left alone.
    if (textField) {
        textField->color = Current();
    }
}

} // namespace Game
