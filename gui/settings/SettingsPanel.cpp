#include "gui/settings/SettingsPanel.h"

#include "engine/core/SceneObject.h"
#include "game/progress/GameData.h"
#include "gui/panels/UIPanel.h"
#include "gui/screens/ScreenFlow.h"
#include "gui/settings/Tumbler.h"

#include <algorithm>

namespace GUI {

void SettingsPanel::OnBackClick() {
    Game::GameData& record = *Game::GameData::Instance();
    if (musicTumbler) {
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
        record.slowMotion =
            std::clamp(slowMotionTumbler->CurOption, static_cast<int>(Game::GameData::slowMotionEvery),
                       static_cast<int>(Game::GameData::slowMotionNone));
    }
    record.SaveGame();
    ScreenFlow::Click();
    if (UIPanel* panel = UIPanel::Of(Object())) {
        panel->Close();
    }
}

} // namespace GUI
