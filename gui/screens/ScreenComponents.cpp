/*
 * Ties names used in scene data to the C++ members of the components on the in-level screens. Each
 * Describe call opens an entry for one type, and the chained Field and Operation calls pair a
 * string with a member pointer. Fields are the values and references that data can fill in, while
 * operations are the methods that can be called by name. The string and the member are separate,
 * so renaming a member in C++ leaves the data valid, but changing a string breaks whatever still
 * uses the old one.
 */
#include "gui/screens/ScreenComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIText.h"
#include "gui/panels/UIPanel.h"
#include "gui/screens/ControlHint.h"
#include "gui/screens/MenuButton.h"
#include "gui/screens/NextButton.h"
#include "gui/screens/PauseButton.h"
#include "gui/screens/PausePanel.h"
#include "gui/screens/ReplayShare.h"
#include "gui/screens/Restart.h"
#include "gui/screens/ResultPanel.h"

namespace GUI {

// The registry belongs to the caller and is only added to here. A new field or handler on one of
// these screens has to be added to its chain before data can reach it by name.
void RegisterScreenComponents(Engine::ComponentRegistry& registry) {
    registry.Describe<PauseButton>("PauseButton").Operation("Pause", &PauseButton::Pause);
    // Names count per described type: ToMenu and Restart appear again under ResultPanel, where
    // they lead to that class's own methods.
    registry.Describe<PausePanel>("PausePanel")
        .Field("exitPanel", &PausePanel::exitPanel)
        .Field("selectLevelButton", &PausePanel::selectLevelButton)
        .Field("toMenuButton", &PausePanel::toMenuButton)
        .Field("parentPanel", &PausePanel::parentPanel)
        .Operation("Resume", &PausePanel::Resume)
        .Operation("Restart", &PausePanel::Restart)
        .Operation("ToMenu", &PausePanel::ToMenu)
        .Operation("SelectLevel", &PausePanel::SelectLevel)
        .Operation("GoToMenu", &PausePanel::GoToMenu)
        .Operation("RestartLevel", &PausePanel::RestartLevel)
        .Operation("Exit", &PausePanel::Exit);
    registry.Describe<ReplayShare>("ReplayShare")
        .Field("noteText", &ReplayShare::noteText)
        .Operation("onSaveReplayClick", &ReplayShare::onSaveReplayClick);
    // The on...Click handlers and the plain ToMenu, Restart and NextLevel are separate entries, so
    // a name must be picked with care: each runs its own method.
    registry.Describe<ResultPanel>("ResultPanel")
        .Field("resultText", &ResultPanel::resultText)
        .Field("nextButton", &ResultPanel::nextButton)
        .Field("selectLevelButton", &ResultPanel::selectLevelButton)
        .Field("toMenuButton", &ResultPanel::toMenuButton)
        .Field("replayButton", &ResultPanel::replayButton)
        .Field("timeText", &ResultPanel::timeText)
        .Field("dealtText", &ResultPanel::dealtText)
        .Field("takenText", &ResultPanel::takenText)
        .Field("decidingText", &ResultPanel::decidingText)
        .Field("rewardText", &ResultPanel::rewardText)
        .Field("restartButton", &ResultPanel::restartButton)
        .Field("scoreText", &ResultPanel::scoreText)
        .Operation("onReplayClick", &ResultPanel::onReplayClick)
        .Operation("onNextClick", &ResultPanel::onNextClick)
        .Operation("onLevelsClick", &ResultPanel::onLevelsClick)
        .Operation("onMenuClick", &ResultPanel::onMenuClick)
        .Operation("onRestartClick", &ResultPanel::onRestartClick)
        .Operation("ToMenu", &ResultPanel::ToMenu)
        .Operation("Restart", &ResultPanel::Restart)
        .Operation("NextLevel", &ResultPanel::NextLevel);
    // Fields only: nothing on this component can be called by name.
    registry.Describe<ControlHint>("ControlHint")
        .Field("text", &ControlHint::text)
        .Field("touchKey", &ControlHint::touchKey)
        .Field("keysKey", &ControlHint::keysKey)
        .Field("steerThreshold", &ControlHint::steerThreshold);
    // Here "Restart" names a type; under the two panels the same word names an operation.
    registry.Describe<Restart>("Restart").Operation("RestartLevel", &Restart::RestartLevel);
    registry.Describe<NextButton>("NextButton").Operation("LoadNextLevel", &NextButton::LoadNextLevel);
    registry.Describe<MenuButton>("MenuButton").Operation("BackToMenu", &MenuButton::BackToMenu);
}

} // namespace GUI
