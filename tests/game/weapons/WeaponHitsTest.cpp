#include "engine/Runtime.h"
#include "game/control/Autopilot.h"
#include "game/level/LevelManager.h"
#include "tests/game/control/ControlScene.h"
#include "tests/support/TestNames.h"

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

class WeaponHitsTest : public ControlTests::ControlFixture,
                       public ::testing::WithParamInterface<ArmedFight> {};

// A level played to its end by the bot: the armed fighter's swings carry its weapon into the other side, and
// the report marks those hits, and only those, as the weapon's.
TEST_P(WeaponHitsTest, AnArmedFightersSwingLandsWeaponHits) {
    const ArmedFight& fight = GetParam();
    ASSERT_TRUE(runtime->Scenes().ReadBuildList());
    Game::Autopilot::Enable(GetScene(), false);
    ASSERT_TRUE(runtime->Scenes().LoadNow(fight.scene));
    const Game::LevelManager* level = nullptr;
    for (int frame = 0; frame < 90 * 60 && !(level && level->Completed); ++frame) {
        runtime->Frame(1.0f / 60.0f);
        level = Game::LevelManager::Instance();
    }
    const std::set<std::string> weaponTypes{"stick", "nunchaku", "axe", "lightsaber"};
    int weaponHits = 0;
    for (const auto& hit : runtime->GetReport().Sections().at("hits")) {
        const bool weapon = hit.at("weapon").get<bool>();
        EXPECT_EQ(weapon, weaponTypes.count(hit.at("dealer").get<std::string>()) == 1) << hit.dump();
        if (weapon && hit.at("by").get<std::string>() != fight.player) {
            ++weaponHits;
        }
    }
    EXPECT_GT(weaponHits, 0) << "no weapon hit on " << fight.player;
}

INSTANTIATE_TEST_SUITE_P(Weapon, WeaponHitsTest,
                         ::testing::Values(ArmedFight{"EnemiesWithSticks", "Level7", "Hero0"},
                                           ArmedFight{"EnemiesWithSteelArms", "Level10", "Hero0"}),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
