/*
 * Tells the registry about the components of the small screens, pairing each type, field and
 * operation with a name in text. The names are literals of their own, so renaming a C++ member
 * does not change them.
 */
#include "gui/small/SmallScreenComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UIText.h"
#include "gui/panels/UIPanel.h"
#include "gui/small/ExitButton.h"
#include "gui/small/ExitPanel.h"
#include "gui/small/InputFieldCheck.h"
#include "gui/small/PlayerNickname.h"
#include "gui/small/Splash.h"

namespace GUI {

void RegisterSmallScreenComponents(Engine::ComponentRegistry& registry) {
    registry.Describe<Splash>("Splash");
    registry.Describe<ExitButton>("ExitButton").Field("exitPanel", &ExitButton::exitPanel);
    registry.Describe<ExitPanel>("ExitPanel").Operation("Exit", &ExitPanel::Exit);
    // The text component is not described because OnFirstFrame looks it up on its own object.
    registry.Describe<PlayerNickname>("PlayerNickname")
        .Field("oppNicks", &PlayerNickname::oppNicks)
        .Field("randomNick", &PlayerNickname::randomNick);
    // The limits and sprites are data, while the check itself is reached as an operation.
    registry.Describe<InputFieldCheck>("InputFieldCheck")
        .Field("OKSprite", &InputFieldCheck::OKSprite)
        .Field("NotOKSprite", &InputFieldCheck::NotOKSprite)
        .Field("inputFieldText", &InputFieldCheck::inputFieldText)
        .Field("minLength", &InputFieldCheck::minLength)
        .Operation("checkField", &InputFieldCheck::checkField);
}

} // namespace GUI
