/*
 * Tests the wave spawner in a small fight made of one player and a spawner object whose starting
 * wave and templates each test picks. Start loads the scene without letting the fight begin, and
 * RunFight then activates the level and runs enough frames for one wave to arrive. Results are
 * read from three places that must agree: the fighters in the scene, the level's counters and the
 * last wave in the runtime report.
 */
#include "game/spawn/EnemiesSpawner.h"
#include "engine/Runtime.h"
#include "engine/platform/Log.h"
#include "game/fighter/StickMan.h"
#include "game/spawn/SpawnGrid.h"
#include "tests/game/spawn/SpawnScene.h"

#include <gtest/gtest.h>

namespace SpawnTests {

namespace {

// A fight with player 1 in the middle of the field and a wave spawner that goes on from wave startWave.
class EnemiesSpawnerTest : public SpawnFixture {
protected:
    // The spawner counts up from startWave before it places anything, so the first wave to appear
    // is startWave + 1: Start(9, ...) leads to wave 10, a boss wave.
    void Start(int startWave, const nlohmann::json& enemyTemplates, const nlohmann::json& bossTemplates) {
        Record().EndlessMode = true;
        const nlohmann::json waves = {{"name", "Waves"},
                                      {"components",
                                       {{{"type", "EnemiesSpawner"},
                                         {"enemyTemplates", enemyTemplates},
                                         {"bossTemplates", bossTemplates},
                                         {"curWave", startWave}}}}};
        LoadFight({PlayerSpawner("Player1", "Player", 0, false, false), waves});
        spawner = GetScene().FindObject("Waves")->GetComponent<Game::EnemiesSpawner>();
        RunFrames(1);
    }

    // The fight runs as after the countdown, long enough for the spawner's next look at the field.
    void RunFight() {
        Level().SetActive(true);
        RunFrames(30);
    }

    // Player 1 is a StickMan too, so the enemy flag is what separates the wave from the player.
    std::vector<Game::StickMan*> Enemies() {
        std::vector<Game::StickMan*> enemies;
        for (Game::StickMan* fighter : GetScene().FindAll<Game::StickMan>()) {
            if (fighter->enemy) {
                enemies.push_back(fighter);
            }
        }
        return enemies;
    }

    // At least one wave must have been reported, since back() on an empty array is undefined. The
    // reference points into the report's array, so read it before another wave is added.
    const nlohmann::ordered_json& LastWave() {
        return runtime->GetReport().Section("endless")["waves"].back();
    }

    // Null until Start has loaded the scene and looked the component up.
    Game::EnemiesSpawner* spawner = nullptr;
};

// These 100 frames are more than three times what RunFight needs to bring a wave, so the inactive
// level is what holds the spawner back.
TEST_F(EnemiesSpawnerTest, NoWaveComesBeforeTheFightRuns) {
    Start(0, TemplateNames("Hero", "AI"), TemplateNames("Boss"));
    RunFrames(100);
    EXPECT_EQ(spawner->curWave, 0);
    EXPECT_TRUE(Enemies().empty());
}

// The expected count is startWave / 10 + 1 in whole numbers: 9 gives 1, 10 gives 2, 29 gives 3.
// Bosses are expected when startWave + 1 is a multiple of ten.
struct WaveCase {
    int startWave;
    int enemies;
    bool bosses;
};

class WaveSizeTest : public EnemiesSpawnerTest, public ::testing::WithParamInterface<WaveCase> {};

// Bosses 0 and 1 with both players on hero 1: a drawn boss 1 is replaced by boss 0, so only boss 0 comes.
TEST_P(WaveSizeTest, PlacesTheWaveOfItsNumberClearOfTheControllers) {
    // The heroes go into the record before Start, so they are already in place when the spawner
    // draws its bosses.
    Record().p1Hero = 1;
    Record().p2Hero = 1;
    Start(GetParam().startWave, {"template:Hero3AI"}, {"template:Boss0", "template:Boss1"});
    RunFight();

    EXPECT_EQ(spawner->curWave, GetParam().startWave + 1);
    const std::vector<Game::StickMan*> enemies = Enemies();
    ASSERT_EQ(enemies.size(), static_cast<size_t>(GetParam().enemies));
    for (const Game::StickMan* enemy : enemies) {
        // The check stops at the opening bracket because the number after it differs between
        // copies of one template.
        EXPECT_TRUE(enemy->Object().Name().starts_with(GetParam().bosses ? "Boss0 (" : "Hero3AI ("))
            << enemy->Object().Name();
        EXPECT_EQ(enemy->maxHP, 1.0f);
        EXPECT_EQ(enemy->curhp(), 1.0f);
        EXPECT_TRUE(enemy->spawned);
    }
    EXPECT_EQ(Level().enemiesAlive, GetParam().enemies);
    EXPECT_EQ(Level().enemies.size(), enemies.size());
    const nlohmann::ordered_json& wave = LastWave();
    EXPECT_EQ(wave["wave"], spawner->curWave);
    EXPECT_EQ(wave["enemies"], GetParam().enemies);
    EXPECT_EQ(wave["bosses"], GetParam().bosses ? GetParam().enemies : 0);
    EXPECT_GE(wave["minDistance"].get<float>(), Game::SpawnGrid::ClearDistance);
}

// The cases sit on both sides of the change at ten: wave 10 is a single boss, wave 11 two ordinary
// enemies.
INSTANTIATE_TEST_SUITE_P(Waves, WaveSizeTest,
                         ::testing::Values(WaveCase{0, 1, false}, WaveCase{9, 1, true},
                                           WaveCase{10, 2, false}, WaveCase{19, 2, true},
                                           WaveCase{29, 3, true}),
                         [](const ::testing::TestParamInfo<WaveCase>& each) {
                             return "Wave" + std::to_string(each.param.startWave + 1);
                         });

TEST_F(EnemiesSpawnerTest, ADespawnedEnemyComesBackAsTheSameNamedObject) {
    Start(0, {"template:Hero3AI"}, {"template:Boss3"});
    RunFight();
    ASSERT_EQ(Enemies().size(), 1u);
    Game::StickMan* first = Enemies().front();
    EXPECT_EQ(first->Object().Name(), "Hero3AI (1)");

    first->Despawn();
    // As the win check would find the field empty.
    Level().enemiesAlive = 0;
    // With the alive count at zero, these frames let the spawner find the field empty and place
    // wave 2.
    RunFrames(30);

    EXPECT_EQ(spawner->curWave, 2);
    ASSERT_EQ(Enemies().size(), 1u);
    // The same pointer and the unchanged "(1)" show that the despawned fighter was taken back into
    // use; a fresh copy would be another object.
    EXPECT_EQ(Enemies().front(), first);
    EXPECT_EQ(first->Object().Name(), "Hero3AI (1)");
    EXPECT_EQ(runtime->GetReport().Section("poolReuses"), 1);
}

TEST_F(EnemiesSpawnerTest, ABossWaveWithNoBossToPlaceIsLoggedAndTheNextWaveStillComes) {
    Start(9, {"template:Hero3AI"}, nlohmann::json::array());
    RunFight();
    EXPECT_TRUE(Engine::Log::Contains("bossTemplates has no template at 0"));
    // The wave is still reported, with no enemies, so wave numbers and report entries stay in
    // step.
    EXPECT_EQ(LastWave()["enemies"], 0);

    RunFrames(30);
    // Nobody was placed in wave 10, so nothing has to be defeated before wave 11 comes, and that
    // wave brings 10 / 10 + 1 = 2 ordinary enemies.
    EXPECT_EQ(spawner->curWave, 11);
    EXPECT_EQ(Enemies().size(), 2u);
}

} // namespace

} // namespace SpawnTests
