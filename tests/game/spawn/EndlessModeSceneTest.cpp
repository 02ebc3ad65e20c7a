/*
 * Plays the game's own endless scene from the real build list with the bot in control, then checks
 * the run against the wave rules. The loop advances frames until the spawner has gone past wave
 * twenty, the level completes or a frame limit is reached. The per-wave figures come from the
 * "endless" section of the runtime report, so waves that are long over can still be checked.
 */
#include "engine/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/ui/UIText.h"
#include "game/combat/Invincibility.h"
#include "game/control/Autopilot.h"
#include "game/spawn/EnemiesSpawner.h"
#include "game/spawn/SpawnGrid.h"
#include "gui/locale/LocalizationManager.h"
#include "tests/game/spawn/SpawnScene.h"

#include <gtest/gtest.h>

namespace SpawnTests {

namespace {

class EndlessModeSceneTest : public SpawnFixture {
protected:
    void TearDown() override {
        // Invincibility is set through a static call and not on a scene object, so it is cleared
        // here to keep it from reaching later tests.
        Game::Invincibility::Set(1, false);
        SpawnFixture::TearDown();
    }
};

// The bot plays the solo endless scene through twenty waves with player 1 taking no damage, as a headless
// run with the bot and invincibility does.
TEST_F(EndlessModeSceneTest, TheBotFightsThroughTwentyWavesThatGrowAndBringBosses) {
    constexpr int Waves = 20;
    Record().EndlessMode = true;
    Game::Invincibility::Set(1, true);
    Game::Autopilot::Enable(GetScene(), false);
    ASSERT_TRUE(runtime->Scenes().ReadBuildList());
    ASSERT_TRUE(runtime->Scenes().LoadNow("EndlessModeLevelSolo"));
    RunFrames(1);
    EXPECT_EQ(Engine::Log::CountAtLeast(Engine::LogLevel::Warning), 0u);
    const auto* spawner = GetScene().FindFirst<Game::EnemiesSpawner>();
    ASSERT_TRUE(spawner);
    const std::string wave = LocalizationManager::Instance()->GetWord(Game::EnemiesSpawner::WaveKey);
    EXPECT_EQ(spawner->enemyNumText->text, wave + "1");

    // The limit of 1200 * 50 = 60,000 frames makes a stuck bot fail the test instead of hanging
    // it. Waiting for wave 21 ensures that all twenty checked waves are in the report.
    for (int frame = 0; frame < 1200 * 50 && spawner->curWave <= Waves && !Level().Completed; ++frame) {
        RunFrames(1);
    }
    ASSERT_GT(spawner->curWave, Waves)
        << "the bot stopped at wave " << spawner->curWave << " after " << runtime->GetTime().gameTime << " s";
    EXPECT_EQ(spawner->enemyNumText->text, wave + std::to_string(spawner->curWave));
    const nlohmann::ordered_json& report = runtime->GetReport().Section("endless");
    EXPECT_EQ(report["curWave"], spawner->curWave);
    for (int number = 1; number <= Waves; ++number) {
        const nlohmann::ordered_json& each = report["waves"][static_cast<size_t>(number - 1)];
        // Integer division adds one enemy after each tenth wave: wave 10 gives 9 / 10 + 1 = 1,
        // wave 11 gives 10 / 10 + 1 = 2, and wave 20 still gives 2.
        const int enemies = (number - 1) / 10 + 1;
        EXPECT_EQ(each["wave"], number);
        EXPECT_EQ(each["enemies"], enemies) << "wave " << number;
        // Every tenth wave consists of bosses alone, so wave 20 expects two enemies and two
        // bosses.
        EXPECT_EQ(each["bosses"], number % 10 == 0 ? enemies : 0) << "wave " << number;
        EXPECT_GE(each["minDistance"].get<float>(), Game::SpawnGrid::ClearDistance) << "wave " << number;
    }
    EXPECT_FALSE(Level().Completed);
    // After loading, even a warning fails the test; over the long fight only errors do.
    EXPECT_EQ(Engine::Log::CountAtLeast(Engine::LogLevel::Error), 0u);
}

} // namespace

} // namespace SpawnTests
