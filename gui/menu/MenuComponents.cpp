/*
 * Ties the menu's component classes to names in the registry it is handed. Each Describe call
 * names one type, then chains its members: values and handles as fields, methods as operations.
 * The strings repeat the C++ names letter for letter. The compiler checks the member pointers but
 * not the strings, so a renamed member needs its string looked at by hand.
 */
#include "gui/menu/MenuComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UIText.h"
#include "gui/menu/AttractMode.h"
#include "gui/menu/LevelPanel.h"
#include "gui/menu/LevelSelector.h"
#include "gui/menu/MainMenu.h"
#include "gui/menu/Selector.h"
#include "gui/menu/SelectorPanel.h"
#include "gui/menu/StartGamePanel.h"
#include "gui/panels/UIPanel.h"

namespace GUI {

void RegisterMenuComponents(Engine::ComponentRegistry& registry) {
    // MainMenu's Open skips an empty panel, so a handle left unset makes its click open nothing.
    // Back has no entry here, as OnFrame calls it directly.
    registry.Describe<MainMenu>("MainMenu")
        .Field("_1PlayerPanel", &MainMenu::_1PlayerPanel)
        .Field("_2PlayersPanel", &MainMenu::_2PlayersPanel)
        .Field("multiplayerPanel", &MainMenu::multiplayerPanel)
        .Field("optionsPanel", &MainMenu::optionsPanel)
        .Field("stylePanel", &MainMenu::stylePanel)
        .Field("levelSelectPanel", &MainMenu::levelSelectPanel)
        .Field("exitPanel", &MainMenu::exitPanel)
        .Operation("_1PlayerClick", &MainMenu::_1PlayerClick)
        .Operation("_2PlayerClick", &MainMenu::_2PlayerClick)
        .Operation("OnMultiplayerClick", &MainMenu::OnMultiplayerClick)
        .Operation("optionsPanelClick", &MainMenu::optionsPanelClick)
        .Operation("stylePanelClick", &MainMenu::stylePanelClick)
        .Operation("ExitClick", &MainMenu::ExitClick);
    // On a campaign level OnFirstFrame replaces this handle with the text it finds among the
    // object's children, so a value set beforehand does not last there.
    registry.Describe<LevelPanel>("LevelPanel").Field("TextField", &LevelPanel::TextField);
    // MainMenu::OnFirstFrame reads LevelSelectPanel from the sub-panel it reopens and falls back
    // to its own levelSelectPanel when this one is unset. OnBackClick is one of the two names
    // MainMenu::Back broadcasts, so its spelling must match there.
    registry.Describe<StartGamePanel>("StartGamePanel")
        .Field("LevelSelectPanel", &StartGamePanel::LevelSelectPanel)
        .Field("SelectorPanel", &StartGamePanel::SelectorPanel)
        .Field("TwoPlayersPanel", &StartGamePanel::TwoPlayersPanel)
        .Operation("OnContinueClick", &StartGamePanel::OnContinueClick)
        .Operation("OnLevelSelectClick", &StartGamePanel::OnLevelSelectClick)
        .Operation("OnEndlessModeClick", &StartGamePanel::OnEndlessModeClick)
        .Operation("OnPvPClick", &StartGamePanel::OnPvPClick)
        .Operation("OnBackClick", &StartGamePanel::OnBackClick);
    // The Start methods for the single modes are not listed: OnStartClick picks among them by the
    // record's mode flags. The handles may stay empty, as the panel's code tests each before using
    // it.
    registry.Describe<SelectorPanel>("SelectorPanel")
        .Field("caption", &SelectorPanel::caption)
        .Field("P1HeroSelector", &SelectorPanel::P1HeroSelector)
        .Field("P1WeaponSelector", &SelectorPanel::P1WeaponSelector)
        .Field("P2HeroSelector", &SelectorPanel::P2HeroSelector)
        .Field("P2WeaponSelector", &SelectorPanel::P2WeaponSelector)
        .Field("loadingText", &SelectorPanel::loadingText)
        .Field("noConnectionText", &SelectorPanel::noConnectionText)
        .Field("inputText", &SelectorPanel::inputText)
        .Field("startButton", &SelectorPanel::startButton)
        .Field("friendRow", &SelectorPanel::friendRow)
        .Field("roomCodeInput", &SelectorPanel::roomCodeInput)
        .Field("friendText", &SelectorPanel::friendText)
        .Operation("OnStartClick", &SelectorPanel::OnStartClick)
        .Operation("OnFriendClick", &SelectorPanel::OnFriendClick)
        .Operation("OnJoinClick", &SelectorPanel::OnJoinClick)
        .Operation("OnBackClick", &SelectorPanel::OnBackClick)
        .Operation("OnShow", &SelectorPanel::OnShow)
        .Operation("OnItemChanged", &SelectorPanel::OnItemChanged);
    // A new curItem does not show by itself; ShowItem has to follow, as it does in
    // SelectorPanel::OnShow.
    registry.Describe<Selector>("Selector")
        .Field("sprites", &Selector::sprites)
        .Field("templates", &Selector::templates)
        .Field("curItem", &Selector::curItem)
        .Operation("NextItem", &Selector::NextItem)
        .Operation("PrevItem", &Selector::PrevItem)
        .Operation("ShowItem", &Selector::ShowItem);
    // The lvlButton vector and the queue of levels waiting for pictures are working state and have
    // no entry. BackClick is the other name MainMenu::Back broadcasts.
    registry.Describe<LevelSelector>("LevelSelector")
        .Field("TwoPlayersMode", &LevelSelector::TwoPlayersMode)
        .Field("buttonTemplate", &LevelSelector::buttonTemplate)
        .Field("scroll", &LevelSelector::scroll)
        .Field("scrollView", &LevelSelector::scrollView)
        .Field("levelsSprites", &LevelSelector::levelsSprites)
        .Field("levelNames", &LevelSelector::levelNames)
        .Operation("BackClick", &LevelSelector::BackClick);
    // Only the settings are listed; the fighters, the waiting flag and the pair count are private
    // to the running component.
    registry.Describe<AttractMode>("AttractMode")
        .Field("arenas", &AttractMode::arenas)
        .Field("fighterTemplates", &AttractMode::fighterTemplates)
        .Field("spawnDistance", &AttractMode::spawnDistance)
        .Field("offset", &AttractMode::offset)
        .Field("pause", &AttractMode::pause);
    // Here lvlButton is the class of a single button, not LevelSelector's vector of the same name.
    registry.Describe<lvlButton>("lvlButton")
        .Field("lockedImage", &lvlButton::lockedImage)
        .Field("currentMark", &lvlButton::currentMark)
        .Field("picture", &lvlButton::picture)
        .Field("sceneIndex", &lvlButton::sceneIndex)
        .Operation("LoadLevel", &lvlButton::LoadLevel);
}

} // namespace GUI
