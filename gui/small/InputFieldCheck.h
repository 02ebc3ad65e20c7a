#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace Engine {
class UIImage;
class UIInputField;
} // namespace Engine

namespace GUI {

// The mark beside the nickname field: a check once the name is long enough, a refusal before.
class InputFieldCheck : public Engine::Component {
public:
    std::string OKSprite;
    std::string NotOKSprite;
    Engine::Handle<Engine::UIInputField> inputFieldText;
    int minLength = 3;
    Engine::Handle<Engine::UIImage> image;

    // Bound to the field's value-changed event.
    void checkField();
    // Characters, not bytes: a Cyrillic name is as long as it looks.
    static bool Accepts(const std::string& nickname, int minLength);

    void OnFirstFrame() override;
};

} // namespace GUI
