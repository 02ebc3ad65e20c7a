#include "engine/platform/Log.h"
#include "game/hud/HPIndicator.h"
#include "gui/panels/UIPanel.h"
#include "tests/game/level/LevelTestScene.h"

#include <gtest/gtest.h>

namespace {

struct LevelCase {
    const char* scene;
    int buildIndex;
    size_t fighters;
};

class LevelScenesTest : public LevelTests::LevelFixture, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelScenesTest, LoadsCleanlyWithABarOnEveryFighterAndTheCountdownStartsTheFight) {
    Engine::Log::SetEcho(false);
    ASSERT_TRUE(runtime->Scenes().ReadBuildList());
    EXPECT_EQ(runtime->Scenes().BuildList().at(static_cast<size_t>(GetParam().buildIndex)), GetParam().scene);
    ASSERT_TRUE(runtime->Scenes().LoadNow(GetParam().scene));
    RunFrames(1);
    Engine::Log::SetEcho(true);
    EXPECT_EQ(Engine::Log::CountAtLeast(Engine::LogLevel::Warning), 0u)
        << Engine::Log::FormattedLines().back();

    const std::vector<Game::StickMan*> fighters = GetScene().FindAll<Game::StickMan>();
    ASSERT_EQ(fighters.size(), GetParam().fighters);
    for (const Game::StickMan* fighter : fighters) {
        EXPECT_TRUE(fighter->_hpIndicator) << fighter->Object().Name();
    }
    EXPECT_FALSE(Level().resultPanel->ActiveSelf());
    EXPECT_FALSE(Level().pausePanel->ActiveSelf());
    EXPECT_FALSE(Level().Active);
    RunFrames(6 * 50);
    EXPECT_TRUE(Level().Active);
}

INSTANTIATE_TEST_SUITE_P(Campaign, LevelScenesTest,
                         ::testing::Values(LevelCase{"Level1", 14, 2}, LevelCase{"Level2", 15, 3},
                                           LevelCase{"Level3", 16, 2}),
                         [](const ::testing::TestParamInfo<LevelCase>& each) {
                             return std::string(each.param.scene);
                         });

} // namespace
