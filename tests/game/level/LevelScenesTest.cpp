/*
 * Loads each campaign level in turn and checks that it is ready to play. CampaignLevels supplies
 * one case per level, and the test runs once for each under the name of its scene. A case goes
 * from the build list through the load to the first frame, then to the fighters, the panels and
 * the start of the fight.
 */
#include "engine/platform/Log.h"
#include "game/hud/HPIndicator.h"
#include "gui/panels/UIPanel.h"
#include "tests/game/level/LevelTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct LevelCase {
    std::string scene;
    int buildIndex;
    // 0: any number from two up.
    size_t fighters;
};

// Every level of the campaign, at build index 13 + its number; the first ones with their exact cast.
std::vector<LevelCase> CampaignLevels() {
    constexpr int Levels = 30;
    constexpr int FirstLevelIndex = 14;
    std::vector<LevelCase> cases{{"Level1", FirstLevelIndex, 2},
                                 {"Level2", FirstLevelIndex + 1, 3},
                                 {"Level3", FirstLevelIndex + 2, 2}};
    for (int level = 4; level <= Levels; ++level) {
        // Level 4 gets index 14 + 4 - 1 = 17, straight after Level3 at 16.
        cases.push_back({"Level" + std::to_string(level), FirstLevelIndex + level - 1, 0});
    }
    return cases;
}

class LevelScenesTest : public LevelTests::LevelFixture, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelScenesTest, LoadsCleanlyWithABarOnEveryFighterAndTheCountdownStartsTheFight) {
    Engine::Log::SetEcho(false);
    ASSERT_TRUE(runtime->Scenes().ReadBuildList());
    EXPECT_EQ(runtime->Scenes().BuildList().at(static_cast<size_t>(GetParam().buildIndex)), GetParam().scene);
    ASSERT_TRUE(runtime->Scenes().LoadNow(GetParam().scene));
    RunFrames(1);
    Engine::Log::SetEcho(true);
    // The message is evaluated only when the check fails, so back() is not called on a log without
    // warnings.
    EXPECT_EQ(Engine::Log::CountAtLeast(Engine::LogLevel::Warning), 0u)
        << Engine::Log::FormattedLines().back();

    const std::vector<Game::StickMan*> fighters = GetScene().FindAll<Game::StickMan>();
    if (GetParam().fighters > 0) {
        ASSERT_EQ(fighters.size(), GetParam().fighters);
    } else {
        ASSERT_GE(fighters.size(), 2u);
    }
    for (const Game::StickMan* fighter : fighters) {
        EXPECT_TRUE(fighter->_hpIndicator) << fighter->Object().Name();
    }
    EXPECT_FALSE(Level().resultPanel->ActiveSelf());
    EXPECT_FALSE(Level().pausePanel->ActiveSelf());
    EXPECT_FALSE(Level().Active);
    // The fight must be off after the first frame and on within the next 300.
    RunFrames(6 * 50);
    EXPECT_TRUE(Level().Active);
}

INSTANTIATE_TEST_SUITE_P(Campaign, LevelScenesTest, ::testing::ValuesIn(CampaignLevels()),
                         [](const ::testing::TestParamInfo<LevelCase>& each) { return each.param.scene; });

} // namespace
