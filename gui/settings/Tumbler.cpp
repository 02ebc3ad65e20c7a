/*
 * Steps a settings switch through its words and keeps one field of the game record in line with
 * it. ReadRecord goes from the record to an option, and Step goes from an option back to the
 * record and saves. The two switch statements must mirror each other: a new tumbler type needs a
 * case in both, with the same meaning for each option. tumblerType picks the field, and CurOption
 * is the index into localeStrings.
 */
#include "gui/settings/Tumbler.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UIText.h"
#include "game/progress/GameData.h"
#include "game/sound/MusicManager.h"
#include "gui/locale/LocalizationManager.h"
#include "gui/screens/ScreenFlow.h"

#include <algorithm>

namespace GUI {

void Tumbler::SetCurOption(int value) {
    const int count = static_cast<int>(localeStrings.size());
    CurOption = value;
    // Wrapping jumps to the far end and is no remainder: with three words, -1 gives 2, but both 3
    // and 5 give 0.
    if (CurOption < 0) {
        CurOption = count - 1;
    }
    if (CurOption > count - 1) {
        CurOption = 0;
    }
    ShowWord();
}

void Tumbler::ShowWord() {
    // This check also covers an empty word list, where a step left from 0 leaves CurOption at -1.
    if (text && CurOption >= 0 && CurOption < static_cast<int>(localeStrings.size())) {
        text->text = LocalizationManager::Instance()->GetWord(localeStrings[CurOption]);
    }
}

void Tumbler::OnFirstFrame() {
    ReadRecord();
}

void Tumbler::ReadRecord() {
    const Game::GameData& record = *Game::GameData::Instance();
    // Music, sound and effects use option 0 for on, while haptics uses option 1 for on, so its
    // words must be listed off first. Reading sets the option and its word without saving.
    switch (tumblerType) {
    case musicTumbler:
        SetCurOption(record.Music ? 0 : 1);
        break;
    case soundTumbler:
        SetCurOption(record.Sound ? 0 : 1);
        break;
    case joystickTumbler:
        SetCurOption(record.joyOnLeft ? 1 : 0);
        break;
    case effectsTumbler:
        SetCurOption(record.screenEffects ? 0 : 1);
        break;
    case joystickModeTumbler:
        SetCurOption(record.joystickFloating ? 1 : 0);
        break;
    case joystickSizeTumbler:
        // The number is used as the option itself, so a stored size beyond the last word falls
        // back to option 0.
        SetCurOption(record.joystickSize);
        break;
    case slowMotionTumbler:
        SetCurOption(record.slowMotion);
        break;
    case hapticsTumbler:
        SetCurOption(record.haptics ? 1 : 0);
        break;
    default:
        ShowWord();
    }
}

void Tumbler::OnLeftClick() {
    Step(-1);
}

void Tumbler::OnRightClick() {
    Step(+1);
}

void Tumbler::Step(int by) {
    ScreenFlow::Click();
    SetCurOption(CurOption + by);
    Game::GameData& record = *Game::GameData::Instance();
    switch (tumblerType) {
    case musicTumbler:
        record.Music = CurOption != 1;
        // The record is updated first because neither music call is given the new setting. Without
        // a music manager the choice is still saved.
        if (Game::MusicManager* music = Game::MusicManager::Instance()) {
            music->SetVolume();
            music->PlayAudio();
        }
        break;
    case soundTumbler:
        record.Sound = CurOption != 1;
        break;
    case joystickTumbler:
        record.joyOnLeft = CurOption == 1;
        break;
    case effectsTumbler:
        record.screenEffects = CurOption != 1;
        break;
    case joystickModeTumbler:
        record.joystickFloating = CurOption == 1;
        break;
    case joystickSizeTumbler:
        record.joystickSize = CurOption;
        break;
    case slowMotionTumbler:
        // The clamp keeps the record within its enum even if the row has more words than there are
        // choices.
        record.slowMotion = std::clamp(CurOption, static_cast<int>(Game::GameData::slowMotionEvery),
                                       static_cast<int>(Game::GameData::slowMotionNone));
        break;
    case hapticsTumbler:
        record.haptics = CurOption == 1;
        break;
    default:
        // An unknown type still changes its word, but has no field to store and so skips the save.
        return;
    }
    record.SaveGame();
}

} // namespace GUI
