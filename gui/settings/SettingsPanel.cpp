/*
 * Shows one page of settings at a time and, on Back, copies the options of five tumblers into the
 * game record. The tumblers also save on each step by themselves; Back gathers their options once
 * more, saves and closes the panel. Any tumbler, page or tab left unset is skipped.
 */
#include "gui/settings/SettingsPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UIImage.h"
#include "game/progress/GameData.h"
#include "gui/panels/UIPanel.h"
#include "gui/screens/ScreenFlow.h"
#include "gui/settings/Tumbler.h"

#include <algorithm>

namespace GUI {

namespace {

// The tab of the page shown is as bright as the game's buttons; the others are as grey as Back.
const Engine::Color ShownTab{0.235f, 0.490f, 0.851f, 1.0f};
const Engine::Color OtherTab{0.353f, 0.384f, 0.439f, 1.0f};

} // namespace

void SettingsPanel::ShowPage(size_t index) {
    // An index without a page leaves the current page up, so a panel with a single page ignores
    // the second tab's click.
    if (index >= pages.size()) {
        return;
    }
    shown_ = index;
    for (size_t i = 0; i < pages.size(); ++i) {
        if (Engine::SceneObject* page = pages[i].Get()) {
            page->SetActive(i == index);
        }
        // There may be fewer tabs than pages; a page without a tab still switches.
        if (i < tabs.size() && tabs[i]) {
            tabs[i]->color = i == index ? ShownTab : OtherTab;
        }
    }
}

void SettingsPanel::OnFirstPageClick() {
    ScreenFlow::Click();
    ShowPage(0);
}

void SettingsPanel::OnSecondPageClick() {
    ScreenFlow::Click();
    ShowPage(1);
}

void SettingsPanel::OnBackClick() {
    Game::GameData& record = *Game::GameData::Instance();
    if (musicTumbler) {
        // Option 1 means off for music, sound and effects, but left for the joystick, which is why
        // that test is reversed.
        record.Music = musicTumbler->CurOption != 1;
    }
    if (soundTumbler) {
        record.Sound = soundTumbler->CurOption != 1;
    }
    if (joystickTumbler) {
        record.joyOnLeft = joystickTumbler->CurOption == 1;
    }
    if (effectsTumbler) {
        record.screenEffects = effectsTumbler->CurOption != 1;
    }
    if (slowMotionTumbler) {
        // The option is a plain int that scene data can set, so it is held within the range of the
        // record's slow motion values.
        record.slowMotion =
            std::clamp(slowMotionTumbler->CurOption, static_cast<int>(Game::GameData::slowMotionEvery),
                       static_cast<int>(Game::GameData::slowMotionNone));
    }
    // Saving comes after all the copies, so one write covers them. Joystick mode, joystick size
    // and haptics are not copied here; their tumblers store them.
    record.SaveGame();
    ScreenFlow::Click();
    if (UIPanel* panel = UIPanel::Of(Object())) {
        panel->Close();
    }
}

} // namespace GUI
