/*
 * Lets the player pick a visual style and applies it to the running scene. Each theme click passes
 * its style number to Choose, which saves it in the game record, then calls SetPointer to mark the
 * button and Restyle to refresh the objects in the scene. The record is the shared state:
 * SetPointer takes the style from there, not from the click, so opening the panel and choosing a
 * style end in the same marking.
 */
#include "gui/settings/StylePanel.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/fighter/StickMan.h"
#include "game/progress/GameData.h"
#include "game/style/BackgroundManager.h"
#include "game/style/TextColor.h"
#include "gui/menu/Selector.h"
#include "gui/panels/UIPanel.h"
#include "gui/screens/ScreenFlow.h"

namespace GUI {

namespace {

// The label colour of an unchosen style button; the chosen one is marked by the pointer and this gold.
const Engine::Color Plain{1.0f, 1.0f, 1.0f, 1.0f};
const Engine::Color Chosen{1.0f, 0.85f, 0.3f, 1.0f};

} // namespace

void StylePanel::SetPointer() {
    // With style 2 and three buttons, labels 0 and 1 turn plain, label 2 turns gold and the
    // pointer takes the x of button 2.
    const int style = Game::GameData::Instance()->backgroundStyle;
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        if (!buttons[i]) {
            continue;
        }
        if (auto* label = buttons[i]->Object().GetComponentInChildren<Engine::UIText>(true)) {
            label->color = i == style ? Chosen : Plain;
        }
    }
    // A stored style with no button leaves the pointer where it was, with every label already
    // plain.
    if (!pointer || style < 0 || style >= static_cast<int>(buttons.size()) || !buttons[style]) {
        return;
    }
    if (const auto* target = buttons[style]->Object().GetComponent<Engine::RectTransform>()) {
        // The x is copied without conversion, so the pointer and the buttons must be laid out
        // against the same anchors and parent.
        pointer->anchoredPosition = {target->anchoredPosition.x, pointer->anchoredPosition.y};
    }
}

void StylePanel::OnClassicThemeClick() {
    Choose(0, true);
}

void StylePanel::OnWhiteThemeClick() {
    Choose(1, true);
    // The analytics service fills this hook; without it the event is only logged.
    if (GetScene().SendToEvery("LogWhiteStyleEvent") == 0) {
        Engine::Log::Info(
            "No analytics service: the white style event (Style, WhiteStyleSelected) is skipped");
    }
}

void StylePanel::OnColorThemeClick() {
    Choose(2, false);
}

// The click flag decides whether the shared button click is made here; the colour theme is the one
// that passes false.
void StylePanel::Choose(int style, bool click) {
    if (click) {
        ScreenFlow::Click();
    }
    Game::GameData& record = *Game::GameData::Instance();
    // The record must change before the two calls below, since neither is handed the new style.
    record.backgroundStyle = style;
    record.SaveGame();
    SetPointer();
    Restyle();
}

void StylePanel::Restyle() {
    Engine::Scene& scene = GetScene();
    for (Game::BackgroundManager* background : scene.FindAll<Game::BackgroundManager>()) {
        background->SetBackground();
    }
    // Fetched once, after the record has changed, and given to every label that carries a
    // TextColor; one without a UIText on the same object is passed over.
    const Engine::Color text = Game::TextColor::Current();
    for (Game::TextColor* colored : scene.FindAll<Game::TextColor>()) {
        if (auto* label = colored->Object().GetComponent<Engine::UIText>()) {
            label->color = text;
        }
    }
    for (Selector* selector : scene.FindAll<Selector>()) {
        selector->ShowItem();
    }
    // The fighters behind the menu: the dark style's white would all but vanish on the light backdrop.
    for (Game::StickMan* fighter : scene.FindAll<Game::StickMan>()) {
        fighter->Recolor(fighter->StyleColor());
    }
}

void StylePanel::OnBackClick() {
    Game::GameData::Instance()->SaveGame();
    ScreenFlow::Click();
    if (UIPanel* panel = UIPanel::Of(Object())) {
        panel->Close();
    }
}

} // namespace GUI
