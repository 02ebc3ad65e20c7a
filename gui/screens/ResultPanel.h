#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"

#include <string>

namespace Engine {
class SceneObject;
class UIText;
} // namespace Engine

namespace GUI {

// The content of the result screen, which the end banner opens: the outcome in words, the buttons that fit
// the mode and outcome, the unlock of the next level on a first campaign win, and time stopped five seconds
// later.
class ResultPanel : public Engine::Component {
public:
    // Optional: without it the panel still sets its buttons and the time stop.
    Engine::Handle<Engine::UIText> resultText;
    Engine::Handle<Engine::SceneObject> nextButton;
    Engine::Handle<Engine::SceneObject> selectLevelButton;
    Engine::Handle<Engine::SceneObject> toMenuButton;

    void onNextClick();
    void onLevelsClick();
    void onMenuClick();
    void onRestartClick();
    void ToMenu();
    void Restart();
    void NextLevel();

    // The outcome as the panel words it, for the current mode and the level's result.
    static std::string Outcome();

    // Each time the panel is shown; never while the fight is still going.
    void OnEnable() override;

private:
    void SetButtons();
    void CentreButtonRow();
    // The next level on a first win: unlocked, made current, every third one with a booster, saved.
    void UnlockNextLevel(int next);
    void AdvanceTwoPlayersCampaign(int next);
    Engine::Sequence StopTime();
    bool Leave();

    Engine::SequenceId timeStop_ = 0;
    bool leaving_ = false;
};

} // namespace GUI
