#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "game/progress/LevelProgress.h"

#include <string>

namespace Engine {
class SceneObject;
class UIText;
} // namespace Engine

namespace GUI {

// The content of the result screen, which the end banner opens: the outcome in words, the fight's time,
// damage and deciding blow, the buttons that fit the mode and outcome, the unlock of the next level on a
// first campaign win with what it brought, and time stopped five seconds later.
class ResultPanel : public Engine::Component {
public:
    // Optional: without it the panel still sets its buttons and the time stop.
    Engine::Handle<Engine::UIText> resultText;
    Engine::Handle<Engine::SceneObject> nextButton;
    Engine::Handle<Engine::SceneObject> selectLevelButton;
    Engine::Handle<Engine::SceneObject> toMenuButton;
    // Offered when the knock-out blow was recorded; plays it slowed down, then the panel comes back.
    Engine::Handle<Engine::SceneObject> replayButton;
    // What the fight came to, each optional; a row whose figure does not apply to the mode is hidden.
    Engine::Handle<Engine::UIText> timeText;
    Engine::Handle<Engine::UIText> dealtText;
    Engine::Handle<Engine::UIText> takenText;
    Engine::Handle<Engine::UIText> decidingText;
    // What the fight brought: the next level and a booster, or the endless run's best wave.
    Engine::Handle<Engine::UIText> rewardText;
    // Plays the level again; after a duel it offers the rematch, and the score across rematches shows.
    Engine::Handle<Engine::SceneObject> restartButton;
    Engine::Handle<Engine::UIText> scoreText;

    void onNextClick();
    void onLevelsClick();
    void onMenuClick();
    void onRestartClick();
    void onReplayClick();
    void ToMenu();
    void Restart();
    void NextLevel();

    // The outcome as the panel words it, for the current mode and the level's result.
    static std::string Outcome();

    // Each time the panel is shown; never while the fight is still going.
    void OnEnable() override;
    // Brings the panel back when the replay has ended.
    void OnFrame(float deltaTime) override;

private:
    void SetButtons();
    void OfferRematch(bool duel);
    void ShowSummary();
    std::string Reward();
    void CentreButtonRow();
    void StackRows();
    Engine::Sequence StopTime();
    bool Leave();
    // Hides the panel over the replay without closing it: closing and showing again would start the
    // result's own set-up and time stop anew.
    void SetVisible(bool visible);

    Engine::SequenceId timeStop_ = 0;
    bool leaving_ = false;
    bool watching_ = false;
    float dimAlpha_ = 0.0f;
    // What this showing's campaign win brought.
    Game::LevelProgress::Win win_;
};

} // namespace GUI
