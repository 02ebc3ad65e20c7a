/*
 * Runs a test level with selected HUD pieces switched on and compares what they show with the
 * state of the fight. The countdown holds the fight back until its counter object is gone, the
 * timer counts only between the start and the end of the fight, and the health bar mirrors one
 * fighter. The tests drive time by frames of 0.02 s, so 50 frames are one second.
 */
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/control/PlayerController.h"
#include "game/hud/HPBarFollow.h"
#include "game/hud/HPIndicator.h"
#include "game/hud/Timer.h"
#include "tests/game/level/LevelTestScene.h"
#include "tests/support/TestNames.h"

#include <gtest/gtest.h>

namespace {

using Engine::Vector2;
using LevelTests::LevelFixture;
using LevelTests::LevelSceneOptions;

struct CountdownCase {
    int countFrom;
    std::vector<std::string> shown;
};

class CountdownTest : public LevelFixture, public ::testing::WithParamInterface<CountdownCase> {};

// Notes the counter's text whenever it changes, so a number shown for many frames is listed once.
// While the counter exists, the fight, steering, gravity and timer must all be held back in every
// frame.
TEST_P(CountdownTest, ShowsEveryNumberAndGoThenStartsTheFight) {
    Start(false, false, {.countdown = true, .countFrom = GetParam().countFrom, .timer = true});
    auto* player = Find("Hero0/Torso").GetComponent<Game::PlayerController>();
    const Engine::UIText& timerText = *Find("Canvas/TimerLabel/Timer/Text").GetComponent<Engine::UIText>();
    std::vector<std::string> shown;
    // The limit of 1000 frames, or 20 s, ends the loop if the counter never goes; the check for
    // its absence below then fails.
    for (int frame = 0; frame < 1000; ++frame) {
        // Looked up again each frame, because the counter leaves the canvas when it is done and a
        // kept pointer could dangle.
        const Engine::SceneObject* counter = Find("Canvas").FindChild("Counter");
        if (!counter) {
            break;
        }
        const std::string& text = counter->FindChild("Text")->GetComponent<Engine::UIText>()->text;
        if (shown.empty() || shown.back() != text) {
            shown.push_back(text);
        }
        ASSERT_FALSE(Level().Active);
        ASSERT_FALSE(player->Enabled());
        ASSERT_EQ(runtime->Physics().Gravity(), Vector2(0, 0));
        ASSERT_EQ(timerText.text, "0.0");
        RunFrames(1);
    }
    EXPECT_EQ(shown, GetParam().shown);
    EXPECT_EQ(Find("Canvas").FindChild("Counter"), nullptr);
    EXPECT_TRUE(Level().Active);
    EXPECT_TRUE(player->Enabled());
    EXPECT_EQ(runtime->Physics().Gravity(), Vector2(0.0f, -9.81f));
}

INSTANTIATE_TEST_SUITE_P(CountFrom, CountdownTest,
                         ::testing::Values(CountdownCase{3, {"3", "2", "1", "GO!"}},
                                           CountdownCase{1, {"1", "GO!"}}),
                         [](const auto& each) { return "From" + std::to_string(each.param.countFrom); });

class HudTest : public LevelFixture {};

TEST_F(HudTest, TheTimerRunsOnlyWhileTheFightRunsAndKeepsItsLastValue) {
    Start(false, false, {.timer = true});
    const Game::Timer& timer = *Find("Canvas/TimerLabel/Timer").GetComponent<Game::Timer>();
    const Engine::UIText& text = *Find("Canvas/TimerLabel/Timer/Text").GetComponent<Engine::UIText>();
    RunFrames(20);
    EXPECT_EQ(text.text, "0.0");
    Level().SetActive(true);
    RunFrames(50);
    EXPECT_EQ(text.text, "1.0");
    // Losing its only enemy ends the fight. The value read right after that must stay exactly the
    // same for another second and also be the one reported.
    Kill("Hero2");
    const float atEnd = timer.time;
    RunFrames(50);
    EXPECT_EQ(timer.time, atEnd);
    EXPECT_EQ(text.text, "1.0");
    EXPECT_EQ(runtime->GetReport().Sections()["level"]["time"], atEnd);
}

TEST_F(HudTest, AHealthBarTakesItsFighterFollowsItsHeadAndGoesWithItsBody) {
    Start(false, false, {.healthBar = true});
    Engine::SceneObject& bar = Find("Canvas/Bar");
    const Game::HPIndicator& indicator = *bar.GetComponent<Game::HPIndicator>();
    const Engine::UIImage& fill = *bar.FindChild("Fill")->GetComponent<Engine::UIImage>();
    Game::StickMan& fighter = Fighter("Hero0");
    EXPECT_EQ(fill.color, fighter.colorizeColor);
    EXPECT_EQ(fill.fillAmount, 1.0f);

    // Health above the maximum reaches the indicator as it is, here 2, while the fill stops at 1.
    // Below zero both stop at 0, as the later call with -5 shows.
    fighter.SetCurhp(2.0f * fighter.maxHP);
    EXPECT_EQ(indicator.HPValue, 2.0f);
    EXPECT_EQ(fill.fillAmount, 1.0f);

    auto& canvas = *Find("Canvas").GetComponent<Engine::Canvas>();
    // The canvas gets its size before the frame that places the bar, and is laid out again after
    // it so that the bar's pivot is read at its new place.
    canvas.Layout({1280, 720});
    RunFrames(1);
    canvas.Layout({1280, 720});
    const Vector2 head = Find("Hero0/Head").Position() + bar.GetComponent<Game::HPBarFollow>()->offset;
    const Vector2 expected = canvas.ToCanvas(Engine::Camera::Main()->WorldToScreen(head));
    const Vector2 placed = bar.GetComponent<Engine::RectTransform>()->PivotPosition();
    EXPECT_NEAR(placed.x, expected.x, 0.01f);
    EXPECT_NEAR(placed.y, expected.y, 0.01f);

    fighter.SetCurhp(-5.0f);
    EXPECT_EQ(indicator.HPValue, 0.0f);
    EXPECT_EQ(fill.fillAmount, 0.0f);
    // The knock-out that ended the fight lies in view with its empty bar; once the body goes, so does the
    // bar.
    RunFrames(6 * 50);
    EXPECT_TRUE(bar.ActiveSelf());
    GetScene().Remove(&fighter.Object());
    RunFrames(2);
    // The bar is switched off rather than removed, so the reference to it can still be used here.
    EXPECT_FALSE(bar.ActiveSelf());
}

} // namespace
