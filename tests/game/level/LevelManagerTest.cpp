/*
 * Checks how a level starts, runs, is decided and is reported, using the small scene from
 * LevelTestScene.h. Start() sets the mode and runs one frame, which leaves the fight waiting:
 * gravity is zero and steering is off until a test calls SetActive(true). Deaths are caused by
 * setting health to zero, and the level decides on them at once, while the banner, the result
 * panel and the removal of bodies need further frames. The parameterised tests run the same steps
 * over the game modes, and the report is read back as JSON.
 */
#include "game/level/LevelManager.h"
#include "engine/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/ui/UIText.h"
#include "game/ai/EnemyAI.h"
#include "game/combat/FightScale.h"
#include "game/control/PlayerController.h"
#include "game/hud/LevelEndText.h"
#include "tests/game/level/LevelTestScene.h"
#include "tests/support/TestNames.h"

#include <gtest/gtest.h>

namespace {

using LevelTests::LevelFixture;

// One mode, the deaths in it and the outcome. Where completed is false, isWin and banner are not
// looked at, since the test returns before them.
struct WinCase {
    const char* name;
    bool twoPlayers;
    bool endless;
    // Killed in this order with no frame in between, so the level has to count the fallen from the
    // deaths themselves.
    std::vector<std::string> deaths;
    bool completed;
    bool isWin;
    const char* banner;
};

class WinCheckTest : public LevelFixture, public ::testing::WithParamInterface<WinCase> {};

TEST_P(WinCheckTest, DecidesTheFightAndPutsUpTheBannerThatOpensTheResultPanel) {
    const WinCase& param = GetParam();
    Start(param.twoPlayers, param.endless);
    for (const std::string& fighter : param.deaths) {
        Kill(fighter);
    }
    Game::LevelManager& level = Level();
    // Read without running a frame: the decision is made within the call that sets the health to
    // zero.
    EXPECT_EQ(level.Completed, param.completed);
    // The report's sections are written when they are read, so each look reads them anew.
    const auto report = [this]() -> const nlohmann::ordered_json& { return runtime->GetReport().Sections(); };
    if (!param.completed) {
        // As long a wait as in the decided cases, so a panel that opened late by mistake would
        // still be caught.
        RunFrames(100);
        EXPECT_FALSE(Find("Canvas/Result").ActiveSelf());
        EXPECT_FALSE(report()["level"]["completed"].get<bool>());
        return;
    }
    EXPECT_EQ(level.IsWin, param.isWin);
    EXPECT_FALSE(level.Active);
    EXPECT_FALSE(Find("Canvas/Joystick1").ActiveSelf());

    // The banner is looked up one frame after the decision, and only as a direct child of the
    // canvas.
    RunFrames(1);
    Engine::SceneObject* banner = Find("Canvas").FindChild("LevelEndText");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->FindChild("Text")->GetComponent<Engine::UIText>()->text, param.banner);
    // A hundred frames of 0.02 s are two seconds, enough for the banner to run out and open the
    // panel.
    RunFrames(100);
    EXPECT_EQ(Find("Canvas").FindChild("LevelEndText"), nullptr) << "the banner goes when the panel opens";
    EXPECT_TRUE(Find("Canvas/Result").ActiveSelf());
    EXPECT_TRUE(report()["level"]["completed"].get<bool>());
    EXPECT_EQ(report()["level"]["isWin"].get<bool>(), param.isWin);
}

// In a campaign the first death on either side decides. In endless mode an enemy's death never
// ends the level, and with two players both must fall: Hero0 alone leaves it running. In a duel
// only the players count, and isWin speaks for player 1, so Hero1's death is a win and Hero0's is
// not.
INSTANTIATE_TEST_SUITE_P(
    EveryMode, WinCheckTest,
    ::testing::Values(WinCase{"CampaignLastEnemy", false, false, {"Hero2"}, true, true, "Win!"},
                      WinCase{"CampaignPlayer", false, false, {"Hero0"}, true, false, "Lose!"},
                      WinCase{"EndlessLastEnemy", false, true, {"Hero2"}, false, false, ""},
                      WinCase{"EndlessSoloPlayer", false, true, {"Hero0"}, true, false, "You died!"},
                      WinCase{"EndlessTwoOnePlayer", true, true, {"Hero0"}, false, false, ""},
                      WinCase{
                          "EndlessTwoBothPlayers", true, true, {"Hero0", "Hero1"}, true, false, "You died!"},
                      WinCase{"DuelSecondPlayer", true, false, {"Hero1"}, true, true, "Player 1 wins!"},
                      WinCase{"DuelFirstPlayer", true, false, {"Hero0"}, true, false, "Player 2 wins!"},
                      WinCase{"DuelEnemyAlone", true, false, {"Hero2"}, false, false, ""}),
    [](const ::testing::TestParamInfo<WinCase>& each) { return std::string(each.param.name); });

class LevelManagerTest : public LevelFixture {};

TEST_F(LevelManagerTest, ALevelEndsOnceAndTheReportKeepsFightersWhoseBodiesAreGone) {
    Start(false, false);
    Kill("Hero2");
    // The player dies after the win is settled. Were the level decided again, IsWin would turn
    // false, and a second banner and a second ad line would appear.
    Kill("Hero0");
    RunFrames(1);
    EXPECT_TRUE(Level().IsWin) << "a death after the end changes nothing";
    EXPECT_EQ(Find("Canvas").GetComponentsInChildren<Game::LevelEndText>().size(), 1u);
    size_t adLines = 0;
    for (const Engine::LogLine& line : Engine::Log::Lines()) {
        adLines += line.text.find("ad service") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(adLines, 1u);

    // Six seconds, long enough for fallen bodies to be taken away, so the report has to answer
    // from what it kept.
    RunFrames(6 * 50);
    const nlohmann::ordered_json& fighters = runtime->GetReport().Sections()["fighters"];
    ASSERT_EQ(fighters.size(), 2u) << "the hidden second player takes no part";
    // The entries are read by index, so their order matters too: Hero0 first, then Hero2.
    EXPECT_EQ(fighters[0]["hero"], 0);
    EXPECT_EQ(fighters[0]["side"], "player");
    EXPECT_EQ(fighters[1]["hero"], 2);
    EXPECT_EQ(fighters[1]["side"], "enemy");
    EXPECT_TRUE(fighters[1]["dead"].get<bool>());
    EXPECT_EQ(fighters[1]["hp"], 0.0);
    EXPECT_EQ(fighters[1]["maxHP"], 100.0);
}

class KnockOutTest : public LevelFixture, public ::testing::WithParamInterface<bool> {};

// The body whose death ends the fight stays where it fell until the scene ends; in a fight that goes on
// (endless waves) a fallen enemy is taken away after the usual delay.
TEST_P(KnockOutTest, TheBodyThatDecidesTheFightLiesInViewUntilTheSceneEnds) {
    const bool endless = GetParam();
    Start(false, endless);
    Level().SetActive(true);
    RunFrames(50);
    // Taken just before the death, after a second of fighting, so the distance below measures only
    // what happens to the body afterwards.
    const Engine::Vector2 fell = Find("Hero2").Position();
    Kill("Hero2");
    RunFrames(6 * 50);
    // Looked up through the scene, which gives null for an object that is gone; the fixture's
    // Find() would throw instead.
    const Engine::SceneObject* body = GetScene().FindObject("Hero2");
    if (endless) {
        EXPECT_TRUE(!body || !body->ActiveInHierarchy()) << "taken away (or back to the pool)";
        return;
    }
    ASSERT_NE(body, nullptr);
    EXPECT_LT(Engine::Vector2::Distance(body->Position(), fell), 3.0f) << "it lies where it fell";
}

INSTANTIATE_TEST_SUITE_P(Level, KnockOutTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& each) {
                             return each.param ? "EndlessGoesOn" : "CampaignEnds";
                         });

// The report names what the physics did and the limits of the fighters' scale.
TEST_F(LevelManagerTest, TheReportSaysHowFastAndHowCrowdedThePhysicsRan) {
    // The floor's centre is at -2 and it is 1 thick, so its top is at -1.5. A torso of radius 0.3
    // starting at 0 has 1.2 units to fall, about half a second in free fall, well within the
    // hundred frames.
    Start(false, false, {.timer = true, .floor = true});
    Level().SetActive(true);
    RunFrames(100);
    const nlohmann::ordered_json& physics = runtime->GetReport().Sections()["physics"];
    ASSERT_TRUE(physics.is_object());
    EXPECT_GT(physics["maxBodySpeed"].get<float>(), 0.0f);
    // Two fighters, head and torso each, have landed on the floor; player 2 is hidden.
    EXPECT_GE(physics["contactsPeak"].get<int>(), 2);
    EXPECT_EQ(physics["speedCap"].get<float>(), Game::FightScale::MaxSpeed);
    EXPECT_EQ(physics["knockBackSpeed"].get<float>(), Game::FightScale::KnockBackSpeed);
    // Player 1 is the only steered human: the share is its own.
    const Game::StickMan& player = Fighter("Hero0");
    // Guards the division below, which has no meaning if no step was steered.
    ASSERT_GT(player.steeredSteps, 0);
    EXPECT_FLOAT_EQ(physics["uprightShare"].get<float>(),
                    static_cast<float>(player.uprightSteps) / static_cast<float>(player.steeredSteps));
    // No blow between the sides in the two seconds of the fight's clock.
    EXPECT_NEAR(physics["longestStall"].get<float>(), 2.0f, 0.05f);
}

class SecondPlayerTest : public LevelFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(SecondPlayerTest, IsHiddenFromTheFirstFrameUnlessTwoPeoplePlay) {
    const bool twoPlayers = GetParam();
    Start(twoPlayers, false);
    // Start() has run a single frame, so the second player and its joystick must be hidden by
    // then; player 1 and its joystick stay in both modes.
    EXPECT_EQ(Find("Hero1").ActiveSelf(), twoPlayers);
    EXPECT_EQ(Find("Canvas/Joystick2").ActiveSelf(), twoPlayers);
    EXPECT_TRUE(Find("Hero0").ActiveSelf());
    EXPECT_TRUE(Find("Canvas/Joystick1").ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(OneOrTwoPlayers, SecondPlayerTest, ::testing::Bool(),
                         [](const auto& each) { return each.param ? "TwoPlayers" : "OnePlayer"; });

TEST_F(LevelManagerTest, GravityWaitsForTheFightAndANonZeroGravityIsLeftAlone) {
    Start(false, false);
    Engine::PhysicsWorld& physics = runtime->Physics();
    // With no gravity the fighters do not drop while the countdown runs.
    EXPECT_EQ(physics.Gravity(), Engine::Vector2(0, 0));
    auto* player = Find("Hero0/Torso").GetComponent<Game::PlayerController>();
    auto* enemy = Find("Hero2/Torso").GetComponent<Game::EnemyAI>();
    EXPECT_FALSE(player->Enabled());
    EXPECT_FALSE(enemy->Enabled());

    Level().SetActive(true);
    EXPECT_EQ(physics.Gravity(), Engine::Vector2(0.0f, -9.81f));
    EXPECT_TRUE(player->Enabled());
    EXPECT_TRUE(enemy->Enabled());
    // A value other than zero and other than the default shows that starting the fight again fills
    // in gravity only where it is zero.
    physics.SetGravity({0.0f, -3.0f});
    Level().SetActive(true);
    EXPECT_EQ(physics.Gravity(), Engine::Vector2(0.0f, -3.0f));
}

TEST_F(LevelManagerTest, SlowMotionSwitchesSteeringOnlyInARunningFightAndPauseKeepsItsTimeScale) {
    Start(false, false);
    auto* player = Find("Hero0/Torso").GetComponent<Game::PlayerController>();
    Game::LevelManager& level = Level();
    level.SetSlowMoOn(true);
    // Leaving slow motion normally gives steering back, as the end of this test shows; here it
    // must not, because the fight has not begun.
    level.SetSlowMoOn(false);
    EXPECT_FALSE(player->Enabled()) << "before the countdown ends steering stays off";

    level.SetActive(true);
    level.SetSlowMoOn(true);
    EXPECT_FALSE(player->Enabled());
    // A scale other than 1 is set before the pause, so that resuming must bring back the earlier
    // value and cannot pass by simply setting 1.
    runtime->SetTimeScale(0.35f);
    level.SetPaused(true);
    EXPECT_EQ(runtime->TimeScale(), 0.0f);
    EXPECT_TRUE(Find("Canvas/Pause").ActiveSelf());
    level.SetPaused(false);
    EXPECT_EQ(runtime->TimeScale(), 0.35f);
    // Slow motion outlasted the pause; only ending it in the running fight hands steering back.
    level.SetSlowMoOn(false);
    EXPECT_TRUE(player->Enabled());
}

} // namespace
