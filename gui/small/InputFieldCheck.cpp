/*
 * Chooses the mark's sprite by the length of the entered name, once on the first frame and again
 * at each checkField call.
 */
#include "gui/small/InputFieldCheck.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/Utf8.h"

namespace GUI {

bool InputFieldCheck::Accepts(const std::string& nickname, int minLength) {
    // With a minimum of 3, a two-letter Cyrillic name is refused although it takes 4 bytes in
    // UTF-8.
    return static_cast<int>(Engine::Utf8::CountCodePoints(nickname)) >= minLength;
}

void InputFieldCheck::OnFirstFrame() {
    image = Object().GetComponent<Engine::UIImage>();
    checkField();
}

void InputFieldCheck::checkField() {
    if (!image) {
        return;
    }
    // A missing input field counts as not accepted.
    const bool accepted = inputFieldText && Accepts(inputFieldText->text, minLength);
    image->sprite = accepted ? OKSprite : NotOKSprite;
}

} // namespace GUI
