#include "gui/menu/LevelSelector.h"

#include "engine/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/progress/GameData.h"
#include "gui/panels/UIPanel.h"
#include "gui/screens/ScreenFlow.h"

#include <algorithm>
#include <string>

namespace GUI {

void LevelSelector::OnCreate() {
    Engine::Runtime::Current().SetTimeScale(1.0f);
    CreateTableOfLevels();
}

void LevelSelector::CreateTableOfLevels() {
    Engine::Runtime& runtime = Engine::Runtime::Current();
    const Game::GameData& record = *Game::GameData::Instance();
    const int count = std::max(0, runtime.Scenes().SceneCount() - record.nonLevelScenes);
    lvlButton.assign(static_cast<size_t>(count), {});
    if (!buttonTemplate) {
        Engine::Log::Error("LevelSelector on \"" + Object().Name() +
                           "\": no buttonTemplate, the list stays empty");
        return;
    }
    const int current = TwoPlayersMode ? record.curTwoPlayersLevel : record.curSoloLevel;
    for (int i = 0; i < count; ++i) {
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
        auto* button = copy->GetComponent<GUI::lvlButton>();
        if (button) {
            button->sceneIndex = i + record.nonLevelScenes;
        }
        if (auto* label = copy->GetComponentInChildren<Engine::UIText>(true)) {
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
            button->currentMark->SetActive(i == current && !level.locked);
        }
    }
    FitContent();
    if (scroll) {
        scroll->value = 0.0f;
    }
    if (scrollView) {
        scrollView->SetValue(0.0f);
    }
}

void LevelSelector::FitContent() {
    auto* grid = Object().GetComponent<Engine::GridLayoutGroup>();
    auto* rect = Object().GetComponent<Engine::RectTransform>();
    if (!grid || !rect) {
        return;
    }
    int buttons = 0;
    for (const auto& button : lvlButton) {
        buttons += button ? 1 : 0;
    }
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

void lvlButton::LoadLevel() {
    ScreenFlow::Click();
    Engine::Runtime::Current().Scenes().LoadScene(sceneIndex);
}

} // namespace GUI
