/*
 * Lets the bot play whole campaign levels frame by frame, without drawing on scripted input, and
 * checks that each one completes with at least one hit reported.
 */
#include "engine/Runtime.h"
#include "game/control/Autopilot.h"
#include "game/level/LevelManager.h"
#include "tests/game/control/ControlScene.h"
#include "tests/support/TestNames.h"

#include <gtest/gtest.h>

namespace {

class AutopilotLevelTest : public ControlTests::ControlFixture,
                           public ::testing::WithParamInterface<const char*> {};

// The bot alone plays each campaign level to its end, striking as it goes, as headless runs with it do.
TEST_P(AutopilotLevelTest, PlaysTheLevelToItsEnd) {
    ASSERT_TRUE(runtime->Scenes().ReadBuildList());
    Game::Autopilot::Enable(GetScene(), false);
    ASSERT_TRUE(runtime->Scenes().LoadNow(GetParam()));
    const Game::LevelManager* level = nullptr;
    // At most 9000 frames of 0.02 s, or 180 s of frame time. The level is null until the first
    // frame has run, hence the check before Completed is read.
    for (int frame = 0; frame < 180 * 50 && !(level && level->Completed); ++frame) {
        runtime->Frame(1.0f / 50.0f);
        level = Game::LevelManager::Instance();
    }
    ASSERT_TRUE(level);
    EXPECT_TRUE(level->Completed) << "still fighting after " << runtime->GetTime().gameTime << " s";
    const nlohmann::json& report = runtime->GetReport().Sections();
    // The section must be known to exist before it is indexed, because a const json object cannot
    // add a missing key.
    EXPECT_TRUE(report.contains("hits") && !report["hits"].empty()) << "the bot never struck";
}

INSTANTIATE_TEST_SUITE_P(Campaign, AutopilotLevelTest, ::testing::Values("Level1", "Level2", "Level3"),
                         TestSupport::ByValue());

} // namespace
