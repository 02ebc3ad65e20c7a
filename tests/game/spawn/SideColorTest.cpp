/*
 * Checks that two fighters with the same hero can be told apart by colour, in local and online
 * scenes and in each background style listed. The test fills the game record, loads a real scene
 * from the build list and collects body, bar and label colours from its two player spawners. The
 * colours are compared only for being unequal, not for how far apart they are.
 */
#include "engine/platform/Log.h"
#include "engine/ui/UIText.h"
#include "game/fighter/StickMan.h"
#include "game/hud/HPIndicator.h"
#include "game/spawn/PlayerSpawner.h"
#include "tests/game/spawn/SpawnScene.h"

#include <gtest/gtest.h>

namespace SpawnTests {

namespace {

struct SideCase {
    const char* scene;
    int backgroundStyle;
    int hero;
};

class SideColorTest : public SpawnFixture, public ::testing::WithParamInterface<SideCase> {};

// Both sides pick the same hero, as the menus start them: in each style the two fighters, their bars and
// (online) the names over them still differ at a glance.
TEST_P(SideColorTest, TwoLookAlikeFightersAreToldApartByTheirSides) {
    const SideCase& given = GetParam();
    // The mode follows from the scene name: any scene but PlayerVsPlayer counts as online. The
    // std::string makes this a comparison of text, not of pointers.
    const bool online = std::string(given.scene) != "PlayerVsPlayer";
    Record().backgroundStyle = given.backgroundStyle;
    Record().TwoPlayersMode = !online;
    Record().MultiplayerMode = online;
    Record().p1Hero = given.hero;
    Record().p2Hero = given.hero;
    ASSERT_TRUE(runtime->Scenes().ReadBuildList());
    ASSERT_TRUE(runtime->Scenes().LoadNow(given.scene));
    RunFrames(2);
    EXPECT_EQ(Engine::Log::CountAtLeast(Engine::LogLevel::Warning), 0u);
    std::vector<Game::PlayerSpawner*> spawners = GetScene().FindAll<Game::PlayerSpawner>();
    ASSERT_EQ(spawners.size(), 2u);
    std::vector<Engine::Color> bodies;
    std::vector<Engine::Color> bars;
    std::vector<Engine::Color> names;
    for (const Game::PlayerSpawner* spawner : spawners) {
        // Both references are checked before use, since the lines below go through them to reach
        // the colours.
        ASSERT_TRUE(spawner->playerObj && spawner->HPBar);
        bodies.push_back(spawner->playerObj->GetComponent<Game::StickMan>()->colorizeColor);
        bars.push_back(spawner->HPBar->_color);
        // Labels are gathered in every mode, but only the online cases say how many there must be.
        for (const Engine::UIText* label :
             spawner->HPBar->Object().GetComponentsInChildren<Engine::UIText>()) {
            names.push_back(label->color);
        }
    }
    EXPECT_NE(bodies[0], bodies[1]);
    EXPECT_NE(bars[0], bars[1]);
    if (online) {
        // The count must be exactly two before names[0] and names[1] are read; a missing label
        // would otherwise mean an index past the end.
        ASSERT_EQ(names.size(), 2u);
        EXPECT_NE(names[0], names[1]);
    }
}

// Styles 0, 1 and 2 each appear once locally and once online. Test names join the three values, as
// in "Multiplayer4Style1Hero0", so no two cases may share all of them.
INSTANTIATE_TEST_SUITE_P(Sides, SideColorTest,
                         ::testing::Values(SideCase{"PlayerVsPlayer", 0, 0}, SideCase{"PlayerVsPlayer", 1, 3},
                                           SideCase{"PlayerVsPlayer", 2, 0}, SideCase{"Multiplayer1", 0, 3},
                                           SideCase{"Multiplayer4", 1, 0}, SideCase{"Multiplayer9", 2, 5}),
                         [](const auto& each) {
                             return std::string(each.param.scene) + "Style" +
                                    std::to_string(each.param.backgroundStyle) + "Hero" +
                                    std::to_string(each.param.hero);
                         });

} // namespace

} // namespace SpawnTests
