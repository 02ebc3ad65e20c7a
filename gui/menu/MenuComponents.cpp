#include "gui/menu/MenuComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "gui/menu/StartGamePanel.h"

namespace GUI {

void RegisterMenuComponents(Engine::ComponentRegistry& registry) {
    registry.Describe<StartGamePanel>("StartGamePanel")
        .Field("TwoPlayersPanel", &StartGamePanel::TwoPlayersPanel)
        .Operation("OnContinueClick", &StartGamePanel::OnContinueClick);
}

} // namespace GUI
