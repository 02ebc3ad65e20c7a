#include "gui/screens/ResultPanel.h"

#include "engine/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/combat/FightTally.h"
#include "game/hud/KnockoutReplay.h"
#include "game/hud/Timer.h"
#include "game/level/LevelManager.h"
#include "game/online/NetMatch.h"
#include "game/progress/GameData.h"
#include "game/progress/LevelProgress.h"
#include "game/spawn/EnemiesSpawner.h"
#include "gui/locale/LocaleString.h"
#include "gui/locale/LocalizationManager.h"
#include "gui/screens/ScreenFlow.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace GUI {

namespace {

constexpr float TimeStopDelay = 5.0f;
constexpr float LeaveDelay = 0.7f;
constexpr float NextLevelDelay = 1.0f;
constexpr float ButtonGap = 20.0f;
constexpr float RowGap = 4.0f;
// Real seconds the outcome is shown before an ad may cover it.
constexpr float ReadBeforeAnAd = 1.5f;

std::string Word(const std::string& key) {
    return LocalizationManager::Instance()->GetWord(key);
}

std::string Whole(float value) {
    return std::to_string(static_cast<int>(std::lround(value)));
}

std::string Seconds(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text + Word("Seconds");
}

// The value, and its row shown or hidden with it.
void SetRow(Engine::UIText* value, bool shown, const std::string& text) {
    if (!value) {
        return;
    }
    value->text = text;
    if (Engine::SceneObject* row = value->Object().Parent()) {
        row->SetActive(shown);
    }
}

} // namespace

std::string ResultPanel::Outcome() {
    // A match against another device is told from this device's side, and it may end without a knock-out.
    if (const Game::NetMatch* match = Game::NetMatch::Current();
        match && match->GetPhase() == Game::NetMatch::Phase::Over &&
        *Game::NetMatch::WordKey(match->GetOutcome()) != '\0') {
        return Word(Game::NetMatch::WordKey(match->GetOutcome()));
    }
    const Game::GameData& record = *Game::GameData::Instance();
    const Game::LevelManager* level = Game::LevelManager::Instance();
    const bool win = level && level->IsWin;
    if (record.EndlessMode) {
        const Game::EnemiesSpawner* spawner =
            Engine::Runtime::Current().GetScene().FindFirst<Game::EnemiesSpawner>();
        return Word("Result") + std::to_string(spawner ? spawner->curWave : 0);
    }
    if (record.TwoPlayersMode) {
        return Word(win ? "Player1Wins" : "Player2Wins");
    }
    if (record.MultiplayerMode) {
        return (win ? record.p1nick : record.p2nick) + Word("Wins");
    }
    return Word(win ? "Win" : "Fail");
}

void ResultPanel::OnEnable() {
    const Game::LevelManager* level = Game::LevelManager::Instance();
    if (!level || !level->Completed) {
        return;
    }
    Engine::Runtime::Current().KeepUncovered(ReadBeforeAnAd);
    if (resultText) {
        resultText->text = Outcome();
    }
    SetButtons();
    ShowSummary();
    StopSequence(timeStop_);
    timeStop_ = StartSequence(StopTime(), "StopTime");
}

void ResultPanel::ShowSummary() {
    const Game::GameData& record = *Game::GameData::Instance();
    const Game::Timer* timer = GetScene().FindFirst<Game::Timer>();
    SetRow(timeText.Get(), timer != nullptr, timer ? Seconds(timer->time) : "");
    // In a duel both sides are people: neither is the one that deals or takes.
    const Game::FightTally* tally = GetScene().FindFirst<Game::FightTally>();
    const bool sides = !record.TwoPlayersMode;
    SetRow(dealtText.Get(), sides, Whole(tally ? tally->dealt : 0.0f));
    SetRow(takenText.Get(), sides, Whole(tally ? tally->taken : 0.0f));
    // A match against another device is one match: no score runs across rematches on one device.
    const bool duel = record.TwoPlayersMode && !record.EndlessMode && !Game::NetMatch::Current();
    SetRow(scoreText.Get(), duel,
           std::to_string(record.duelWinsP1) + " - " + std::to_string(record.duelWinsP2));
    const bool decided = tally && tally->knockout;
    SetRow(decidingText.Get(), decided,
           decided ? (tally->decidingHit.empty() ? Word("Blast") : tally->decidingHit) + "  " +
                         Whole(tally->decidingDamage)
                   : "");
    StackRows();
    if (rewardText) {
        rewardText->text = Reward();
        rewardText->Object().SetActive(!rewardText->text.empty());
    }
}

std::string ResultPanel::Reward() {
    const Game::GameData& record = *Game::GameData::Instance();
    if (record.EndlessMode) {
        const Game::EnemiesSpawner* spawner = GetScene().FindFirst<Game::EnemiesSpawner>();
        const Game::LevelProgress::WaveResult wave =
            Game::LevelProgress::RecordWave(spawner ? spawner->curWave : 0, record.TwoPeoplePlay());
        return Word(wave.newBest ? "NewBestWave" : "BestWave") + std::to_string(wave.best);
    }
    if (!win_.firstWin) {
        return "";
    }
    std::string reward = Word("LevelUnlocked");
    if (win_.booster) {
        reward +=
            "  " + Word(*win_.booster == Game::LevelProgress::Reward::Heal ? "HealEarned" : "WeaponEarned");
    }
    return reward;
}

// The figures the mode shows stand one under another, with no gap where a hidden one would be.
void ResultPanel::StackRows() {
    Engine::SceneObject* row = timeText ? timeText->Object().Parent() : nullptr;
    Engine::SceneObject* rows = row ? row->Parent() : nullptr;
    if (!rows) {
        return;
    }
    float top = 0.0f;
    for (Engine::SceneObject* child : rows->Children()) {
        auto* rect = child->GetComponent<Engine::RectTransform>();
        if (rect && child->ActiveSelf()) {
            rect->anchoredPosition.y = top;
            top -= rect->sizeDelta.y + RowGap;
        }
    }
}

// The buttons that are shown stand in one row, centred however many the outcome leaves.
void ResultPanel::CentreButtonRow() {
    Engine::SceneObject* row = toMenuButton ? toMenuButton->Parent() : nullptr;
    if (!row) {
        return;
    }
    std::vector<Engine::RectTransform*> shown;
    for (Engine::SceneObject* child : row->Children()) {
        auto* rect = child->GetComponent<Engine::RectTransform>();
        // The replay button stands apart, beside the figures.
        if (rect && child->ActiveSelf() && child->GetComponent<Engine::Button>() &&
            child != replayButton.Get()) {
            shown.push_back(rect);
        }
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        const float step = shown[i]->sizeDelta.x + ButtonGap;
        shown[i]->anchoredPosition.x =
            (static_cast<float>(i) - static_cast<float>(shown.size() - 1) / 2.0f) * step;
    }
}

void ResultPanel::SetButtons() {
    win_ = {};
    const Game::KnockoutReplay* replay = Game::KnockoutReplay::Instance();
    ScreenFlow::SetShown(replayButton.Get(), replay && replay->Available());
    Game::GameData& record = *Game::GameData::Instance();
    const Game::LevelManager* level = Game::LevelManager::Instance();
    const bool campaignWin =
        level && level->IsWin && !record.EndlessMode && !record.TwoPlayersMode && !record.MultiplayerMode;
    ScreenFlow::SetShown(toMenuButton.Get(), !campaignWin);
    ScreenFlow::SetShown(selectLevelButton.Get(), campaignWin);
    ScreenFlow::SetShown(nextButton.Get(), false);
    // Playing the arena again would be a fight on this device alone; the next match starts from the menu.
    const bool online = Game::NetMatch::Current() != nullptr;
    if (online) {
        ScreenFlow::SetShown(restartButton.Get(), false);
    }
    OfferRematch(record.TwoPlayersMode && !record.EndlessMode && !online);
    if (!campaignWin) {
        CentreButtonRow();
        return;
    }
    const int next = ScreenFlow::CurrentBuildIndex() - record.nonLevelScenes + 1;
    if (next >= 1 && next < static_cast<int>(record.Levels.size())) {
        ScreenFlow::SetShown(nextButton.Get(), true);
        win_ = Game::LevelProgress::RecordWin(record, next);
    }
    CentreButtonRow();
}

void ResultPanel::OfferRematch(bool duel) {
    LocaleString* label = restartButton ? restartButton->GetComponentInChildren<LocaleString>() : nullptr;
    if (label && duel) {
        label->Key = "Rematch";
        label->RefreshString();
    }
}

Engine::Sequence ResultPanel::StopTime() {
    co_await Engine::WaitSeconds(TimeStopDelay);
    Engine::Runtime::Current().SetTimeScale(0.0f);
}

bool ResultPanel::Leave() {
    // Nothing in this class clears the latch, so after the first accepted press the other
    // scene-changing buttons and the replay stay refused.
    if (leaving_) {
        return false;
    }
    leaving_ = true;
    // A button pressed just before the time stop must not be frozen in its own delay.
    StopSequence(timeStop_);
    ScreenFlow::Click();
    ScreenFlow::AdHook();
    return true;
}

void ResultPanel::onNextClick() {
    if (Leave()) {
        StartSequence(ScreenFlow::LoadAfter(NextLevelDelay, ScreenFlow::CurrentBuildIndex() + 1),
                      "NextLevel");
    }
}

void ResultPanel::onLevelsClick() {
    if (Leave()) {
        Game::GameData& record = *Game::GameData::Instance();
        record.AutoShowLevelsPanel = true;
        record.AutoShowMultiplayerPanel = false;
        StartSequence(ScreenFlow::LoadAfter(LeaveDelay, "MainMenu"), "ToMenu");
    }
}

void ResultPanel::onMenuClick() {
    if (Leave()) {
        Game::GameData& record = *Game::GameData::Instance();
        record.AutoShowLevelsPanel = false;
        // After a match against another device the Multiplayer panel is where the next one starts, in the
        // mode its own button sets.
        if (Game::NetMatch::Current()) {
            record.TwoPlayersMode = false;
            record.MultiplayerMode = true;
        }
        record.AutoShowMultiplayerPanel = record.MultiplayerMode;
        StartSequence(ScreenFlow::LoadAfter(LeaveDelay, "MainMenu"), "ToMenu");
    }
}

void ResultPanel::onRestartClick() {
    if (Leave()) {
        StartSequence(ScreenFlow::LoadAfter(LeaveDelay, ScreenFlow::CurrentBuildIndex()), "Restart");
    }
}

void ResultPanel::onReplayClick() {
    Game::KnockoutReplay* replay = Game::KnockoutReplay::Instance();
    if (leaving_ || watching_ || !replay || !replay->Available()) {
        return;
    }
    ScreenFlow::Click();
    replay->Play();
    // Playing is asked after Play, so the panel hides only if playback really began.
    watching_ = replay->Playing();
    SetVisible(!watching_);
}

void ResultPanel::OnFrame(float /*deltaTime*/) {
    if (!watching_) {
        return;
    }
    const Game::KnockoutReplay* replay = Game::KnockoutReplay::Instance();
    // A replay object that has disappeared counts as finished, otherwise the panel would stay
    // hidden.
    if (!replay || !replay->Playing()) {
        watching_ = false;
        SetVisible(true);
    }
}

void ResultPanel::SetVisible(bool visible) {
    // The replay button is one of the children: it was shown, or it could not have been pressed.
    for (Engine::SceneObject* child : Object().Children()) {
        child->SetActive(visible);
    }
    // The dim stays, invisible, so nothing behind the panel can be pressed during the replay.
    if (auto* dim = Object().GetComponent<Engine::UIImage>()) {
        // The alpha is remembered before it is cleared, so showing the panel again restores the
        // dim's own strength.
        if (!visible) {
            dimAlpha_ = dim->color.a;
        }
        dim->color.a = visible ? dimAlpha_ : 0.0f;
    }
}

void ResultPanel::ToMenu() {
    Engine::Runtime::Current().Scenes().LoadScene("MainMenu");
}

void ResultPanel::Restart() {
    Engine::Runtime::Current().Scenes().LoadScene(ScreenFlow::CurrentBuildIndex());
}

void ResultPanel::NextLevel() {
    Engine::Runtime::Current().Scenes().LoadScene(ScreenFlow::CurrentBuildIndex() + 1);
}

} // namespace GUI
