#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIText.h"
#include "game/hud/Counter.h"
#include "game/hud/Timer.h"
#include "services/ads/MyAdsManager.h"
#include "tests/support/FightFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The real menu and levels with the simulated ad networks, whose test advertisement stays up 15 s unless it
// is closed: long enough that anything running under it would show.
class AdHoldsTheGameTest : public TestSupport::FightFixture {
protected:
    AdHoldsTheGameTest() { adsOn = true; }

    void SetUp() override {
        FightFixture::SetUp();
        Engine::Settings& settings = runtime->GetSettings();
        ASSERT_TRUE(settings.Override("ads.simulated.closeAfterSeconds", "15"));
        ASSERT_TRUE(settings.Override("ads.simulated.fillRate", "1"));
    }

    // The splash brings the scheduler, kept from then on.
    void Launch() {
        ASSERT_TRUE(runtime->Scenes().LoadNow("Splash"));
        ASSERT_TRUE(RunUntilScene("MainMenu", 1.0f));
        Frame();
    }
    nlohmann::ordered_json Ads() { return runtime->GetReport().Section("ads"); }
    nlohmann::ordered_json LevelSection() { return runtime->GetReport().Sections()["level"]; }
    bool AdUp() { return MyAdsManager::Instance() && MyAdsManager::Instance()->AdUp(); }
    // A rewarded video comes up at once when asked; the networks load 1 s after the start.
    void ShowVideo() {
        GetScene().SendToEvery("ShowRewardedVideo");
        Frame();
        ASSERT_TRUE(AdUp());
    }
    std::string CountdownText() {
        const Game::Counter* counter = GetScene().FindFirst<Game::Counter>();
        const auto* text = counter ? counter->Object().GetComponentInChildren<Engine::UIText>() : nullptr;
        return text ? text->text : "";
    }
    float FightClock() { return GetScene().FindFirst<Game::Timer>()->time; }
};

TEST_F(AdHoldsTheGameTest, AMenuAdComesInTheMenuAndTheBackKeyClosesItNotThePanelUnderIt) {
    Launch();
    Touch("Canvas/OnePlayer");
    RunSeconds(1.6f);
    ASSERT_TRUE(AdUp()) << Ads().dump();
    EXPECT_EQ(Ads()["shows"][0]["scene"], "MainMenu");
    // The menu stands still under it: its clock, its attract fight, its panels.
    const double gameTime = runtime->GetTime().gameTime;
    RunSeconds(2.0f);
    EXPECT_EQ(runtime->GetTime().gameTime, gameTime);
    EXPECT_FALSE(Pressable("Canvas/OnePlayerPanel")) << "the ad lets presses through";
    TapKey("back");
    EXPECT_FALSE(AdUp());
    RunSeconds(1.0f);
    EXPECT_TRUE(Pressable("Canvas/OnePlayerPanel/Frame/Continue"))
        << "the back key closed the panel under the ad";
    EXPECT_GT(runtime->GetTime().gameTime, gameTime);
    // With nothing up, the back key is the menu's again.
    TapKey("back");
    RunSeconds(1.0f);
    EXPECT_FALSE(Pressable("Canvas/OnePlayerPanel/Frame/Continue"));
}

TEST_F(AdHoldsTheGameTest, AMenuAdOvertakenByTheNextSceneIsDroppedAndTheCountdownIsSeen) {
    Launch();
    Touch("Canvas/OnePlayer");
    Touch("Canvas/OnePlayerPanel/Frame/Continue");
    ASSERT_TRUE(RunUntilScene("Level1"));
    bool countdownSeen = false;
    for (int i = 0; i < 300 && !Level().Active; ++i) {
        Frame();
        EXPECT_FALSE(AdUp()) << "an ad came up over the countdown";
        countdownSeen = countdownSeen || CountdownText() == "2";
    }
    EXPECT_TRUE(countdownSeen);
    RunSeconds(3.0f);
    EXPECT_FALSE(AdUp());
    EXPECT_EQ(Ads()["requests"], 1);
    EXPECT_EQ(Ads()["dropped"], 1);
    EXPECT_EQ(Ads()["shows"].size(), 0u);
}

// Whatever asks for an ad while the level runs, the countdown and the fight wait under it and go on from
// where they stood, at the time scale they had.
TEST_F(AdHoldsTheGameTest, CountdownAndFightStandStillUnderAnAdAndGoOnAsTheyWere) {
    Launch();
    RunSeconds(1.0f);
    ASSERT_TRUE(runtime->Scenes().LoadNow("Level1"));
    RunSeconds(1.5f);
    ASSERT_FALSE(Level().Active);
    const std::string count = CountdownText();
    const uint64_t steps = runtime->GetTime().physicsSteps;
    ShowVideo();
    RunSeconds(5.0f);
    EXPECT_EQ(CountdownText(), count);
    EXPECT_FALSE(Level().Active);
    EXPECT_EQ(runtime->GetTime().physicsSteps, steps);
    TapKey("back");
    EXPECT_FALSE(AdUp());
    for (int i = 0; i < 300 && !Level().Active; ++i) {
        Frame();
    }
    ASSERT_TRUE(Level().Active);

    RunSeconds(2.0f);
    runtime->SetTimeScale(0.35f);
    const float clock = FightClock();
    const Engine::Vector2 fighter = GetScene().FindFirst<Game::StickMan>()->Object().Position();
    ShowVideo();
    // Steering held all the while changes nothing under the ad.
    pending_.push_back([](Engine::Input& input) { input.Key("d", true); });
    RunSeconds(4.0f);
    EXPECT_EQ(FightClock(), clock);
    EXPECT_EQ(GetScene().FindFirst<Game::StickMan>()->Object().Position(), fighter);
    TapKey("escape");
    EXPECT_FALSE(AdUp());
    EXPECT_FALSE(Level().Paused) << "the back key paused the fight under the ad";
    EXPECT_FLOAT_EQ(runtime->TimeScale(), 0.35f);
    RunSeconds(0.5f);
    EXPECT_GT(FightClock(), clock);
    EXPECT_GT(LevelSection()["coveredSeconds"].get<float>(), 8.9f);
    EXPECT_EQ(LevelSection()["fightTimeWhileCovered"].get<float>(), 0.0f);
}

TEST_F(AdHoldsTheGameTest, TheOutcomeIsShownAtLeastOneAndAHalfSecondsBeforeTheEndOfFightAdCoversIt) {
    Launch();
    StartFight("Level1");
    RunSeconds(2.0f);
    EndFight(true);
    const double resultOpen = runtime->GetTime().realTime;
    for (int i = 0; i < 500 && !AdUp(); ++i) {
        Frame();
    }
    ASSERT_TRUE(AdUp()) << Ads().dump();
    EXPECT_EQ(Ads()["shows"][0]["scene"], "Level1");
    EXPECT_GE(Ads()["shows"][0]["upRealTime"].get<double>() - resultOpen, 1.5 - 0.001);
}

} // namespace
