#include "tests/content/SceneRun.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

struct ArmedFight {
    const char* name;
    const char* scene;
    // The weapons of the scene's computer fighters must land on this fighter, the player's.
    const char* player;
};

// A single fight may end before an armed enemy comes round to swing (a hazard or the player gets it first),
// so the guarantee is over a few seeds: each is deterministic, and together they show whether swings land.
constexpr uint32_t Seeds = 4;
constexpr int LeastWeaponHits = 2;
constexpr float FightSeconds = 90.0f;

class WeaponHitsTest : public ::testing::TestWithParam<ArmedFight> {};

// Levels played to their end by the bot: the armed fighters' swings carry their weapons into the other side,
// and the report marks those hits, and only those, as the weapons'.
TEST_P(WeaponHitsTest, AnArmedFightersSwingLandsWeaponHits) {
    const ArmedFight& fight = GetParam();
    const std::set<std::string> weaponTypes{"stick", "nunchaku", "axe", "lightsaber"};
    int weaponHits = 0;
    for (uint32_t seed = 1; seed <= Seeds; ++seed) {
        const ContentTests::RunResult run = ContentTests::SceneRun::Play(
            {.scene = fight.scene, .seed = seed, .seconds = FightSeconds, .afterEnd = 0.0f});
        ASSERT_TRUE(run.completed) << "seed " << seed << " still fighting after " << FightSeconds << " s";
        for (const auto& hit : run.report.at("hits")) {
            const bool weapon = hit.at("weapon").get<bool>();
            EXPECT_EQ(weapon, weaponTypes.count(hit.at("dealer").get<std::string>()) == 1) << hit.dump();
            if (weapon && hit.at("by").get<std::string>() != fight.player) {
                ++weaponHits;
            }
        }
    }
    EXPECT_GE(weaponHits, LeastWeaponHits)
        << "weapon hits on " << fight.player << " over " << Seeds << " seeds";
}

INSTANTIATE_TEST_SUITE_P(Weapon, WeaponHitsTest,
                         ::testing::Values(ArmedFight{"EnemiesWithSticks", "Level7", "Hero0"},
                                           ArmedFight{"EnemiesWithSteelArms", "Level10", "Hero0"}),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
