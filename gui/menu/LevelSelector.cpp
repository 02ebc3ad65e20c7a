/*
 * Builds a scrolling list of level buttons and starts the level whose button is pressed.
 * CreateTableOfLevels makes the buttons at once but notes their pictures as waiting, and OnFrame
 * draws those a few at a time through DrawPicture. One level index runs through the record, the
 * names, the sprites and the button list; adding nonLevelScenes turns it into the scene index that
 * LoadLevel uses.
 */
#include "gui/menu/LevelSelector.h"

#include "engine/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/data/SceneManager.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/progress/GameData.h"
#include "gui/menu/LevelPicture.h"
#include "gui/panels/UIPanel.h"
#include "gui/screens/ScreenFlow.h"

#include <algorithm>
#include <string>

namespace GUI {

void LevelSelector::OnCreate() {
    // Back to normal speed, whatever time scale was set before this list was created.
    Engine::Runtime::Current().SetTimeScale(1.0f);
    CreateTableOfLevels();
}

void LevelSelector::CreateTableOfLevels() {
    Engine::Runtime& runtime = Engine::Runtime::Current();
    const Game::GameData& record = *Game::GameData::Instance();
    const int count = std::max(0, runtime.Scenes().SceneCount() - record.nonLevelScenes);
    // One slot for each level, filled or not, so a slot's index is the level and not its place on
    // screen. Levels left out in this mode keep an empty handle. With 12 scenes, 2 of them no
    // levels, there are 10 slots.
    lvlButton.assign(static_cast<size_t>(count), {});
    unpictured_.clear();
    if (!buttonTemplate) {
        Engine::Log::Error("LevelSelector on \"" + Object().Name() +
                           "\": no buttonTemplate, the list stays empty");
        return;
    }
    const int current = TwoPlayersMode ? record.curTwoPlayersLevel : record.curSoloLevel;
    for (int i = 0; i < count; ++i) {
        // A scene without an entry in the record has no lock state or mode to show, so the list
        // ends there.
        if (i >= static_cast<int>(record.Levels.size())) {
            break;
        }
        const Game::GameData::Level& level = record.Levels[i];
        if (TwoPlayersMode ? !level.twoPlayers : !level.onePlayer) {
            continue;
        }
        Engine::SceneObject* copy = runtime.Instantiate(*buttonTemplate, &Object());
        copy->SetName("Level" + std::to_string(i + 1));
        copy->SetActive(true);
        copy->SetLocalScale({1.0f, 1.0f});
        lvlButton[i] = copy;
        // The class needs its GUI:: prefix here, because the member list of the same name hides
        // it.
        auto* button = copy->GetComponent<GUI::lvlButton>();
        if (button) {
            button->sceneIndex = i + record.nonLevelScenes;
        }
        if (auto* label = copy->GetComponentInChildren<Engine::UIText>(true)) {
            // Levels past the end of the names show their number, counted from 1.
            label->text = i < static_cast<int>(levelNames.size()) ? levelNames[i] : std::to_string(i + 1);
        }
        if (auto* image = copy->GetComponent<Engine::UIImage>();
            image && i < static_cast<int>(levelsSprites.size())) {
            image->sprite = levelsSprites[i];
        }
        if (auto* press = copy->GetComponent<Engine::Button>()) {
            press->interactable = !level.locked;
        }
        if (button && button->lockedImage) {
            button->lockedImage->Object().SetActive(level.locked);
        }
        if (button && button->currentMark) {
            // A locked level is not marked, even if the record names it as the current one.
            button->currentMark->SetActive(i == current && !level.locked);
        }
        if (button && button->picture) {
            // The backdrop is coloured now, so the button has its background while the picture
            // still waits.
            if (auto* backdrop = button->picture->GetComponent<Engine::UIImage>()) {
                backdrop->color = LevelPicture::Backdrop(record.backgroundStyle);
            }
            unpictured_.push_back(i);
        }
    }
    // Must follow the loop, because the height depends on the number of buttons made.
    FitContent();
    if (scroll) {
        scroll->value = 0.0f;
    }
    if (scrollView) {
        scrollView->SetValue(0.0f);
    }
}

void LevelSelector::OnFrame(float /*deltaTime*/) {
    // With 7 pictures waiting and 3 per frame, the frames draw 3, 3 and 1. Once none wait, the
    // loop and the erase do nothing.
    const int now = std::min(PicturesPerFrame, static_cast<int>(unpictured_.size()));
    for (int i = 0; i < now; ++i) {
        DrawPicture(unpictured_[static_cast<size_t>(i)]);
    }
    unpictured_.erase(unpictured_.begin(), unpictured_.begin() + now);
}

void LevelSelector::DrawPicture(int level) {
    // The button may be gone by the time its turn comes, so the handle is looked up again. The
    // level leaves the queue either way.
    const Engine::SceneObject* copy = lvlButton[static_cast<size_t>(level)].Get();
    const auto* button = copy ? copy->GetComponent<GUI::lvlButton>() : nullptr;
    if (!button || !button->picture) {
        return;
    }
    const std::vector<std::string>& build = Engine::Runtime::Current().Scenes().BuildList();
    if (button->sceneIndex >= 0 && button->sceneIndex < static_cast<int>(build.size())) {
        LevelPicture::Draw(*button->picture,
                           LevelPicture::Of(build[static_cast<size_t>(button->sceneIndex)]));
    }
}

// Sizes the content to its rows. Seven buttons in three columns need (7 + 2) / 3 = 3 rows, with 2
// gaps between them.
void LevelSelector::FitContent() {
    auto* grid = Object().GetComponent<Engine::GridLayoutGroup>();
    auto* rect = Object().GetComponent<Engine::RectTransform>();
    if (!grid || !rect) {
        return;
    }
    int buttons = 0;
    // Counts filled slots only; an empty one stands for a level not offered in this mode and takes
    // no cell.
    for (const auto& button : lvlButton) {
        buttons += button ? 1 : 0;
    }
    // At least one column, as the next line divides by it.
    const int columns = std::max(1, grid->columns);
    const int rows = (buttons + columns - 1) / columns;
    rect->sizeDelta.y = grid->padding.top + grid->padding.bottom + rows * grid->cellSize.y +
                        std::max(0, rows - 1) * grid->spacing.y;
}

void LevelSelector::BackClick() {
    ScreenFlow::Click();
    if (UIPanel* panel = UIPanel::Of(Object())) {
        panel->Close();
    }
}

// A button outside a LevelSelector leaves the mode flag as it was and still loads its scene.
void lvlButton::LoadLevel() {
    ScreenFlow::Click();
    // The list the button sits in says who plays: the level-select button set the other mode flags.
    if (const auto* list = Object().GetComponentInParent<LevelSelector>()) {
        Game::GameData::Instance()->TwoPlayersCampaign = list->TwoPlayersMode;
    }
    Engine::Runtime::Current().Scenes().LoadScene(sceneIndex);
}

} // namespace GUI
