#include "game/spawn/SideColor.h"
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
    // Player 2's hero (or the opponent's); -1: the same as player 1's.
    int otherHero = -1;
};

class SideColorTest : public SpawnFixture, public ::testing::WithParamInterface<SideCase> {};

// Both sides pick the same hero, as the menus start them, or a hero of the other side's colour: in each style
// the two fighters still differ at a glance, and each bar, the name over it (online) and the P1 or P2 tag
// (two people on one device) wear their own fighter's colour.
TEST_P(SideColorTest, TwoLookAlikeFightersAreToldApartByTheirSides) {
    const SideCase& given = GetParam();
    const bool online = std::string(given.scene).rfind("Multiplayer", 0) == 0;
    const bool endless = std::string(given.scene).rfind("Endless", 0) == 0;
    Record().backgroundStyle = given.backgroundStyle;
    Record().TwoPlayersMode = !online;
    Record().EndlessMode = endless;
    Record().MultiplayerMode = online;
    Record().p1Hero = given.hero;
    Record().p2Hero = given.otherHero >= 0 ? given.otherHero : given.hero;
    ASSERT_TRUE(runtime->Scenes().ReadBuildList());
    ASSERT_TRUE(runtime->Scenes().LoadNow(given.scene));
    RunFrames(2);
    EXPECT_EQ(Engine::Log::CountAtLeast(Engine::LogLevel::Warning), 0u);
    std::vector<Game::PlayerSpawner*> spawners = GetScene().FindAll<Game::PlayerSpawner>();
    ASSERT_EQ(spawners.size(), 2u);
    std::vector<Engine::Color> bodies;
    std::vector<Engine::Color> bars;
    std::vector<std::string> tags;
    for (const Game::PlayerSpawner* spawner : spawners) {
        ASSERT_TRUE(spawner->playerObj && spawner->HPBar);
        const Engine::Color body = spawner->playerObj->GetComponent<Game::StickMan>()->colorizeColor;
        bodies.push_back(body);
        EXPECT_EQ(spawner->HPBar->_color, body) << spawner->Object().Name();
        std::vector<Engine::UIText*> labels =
            spawner->HPBar->Object().GetComponentsInChildren<Engine::UIText>();
        ASSERT_EQ(labels.size(), 1u) << "a name online, a player's tag on one device";
        EXPECT_EQ(labels[0]->color, body) << spawner->Object().Name();
        tags.push_back(labels[0]->text);
    }
    EXPECT_FALSE(Game::SideColor::LookAlike(bodies[0], bodies[1]));
    if (!online) {
        EXPECT_EQ(tags, (std::vector<std::string>{"P1", "P2"}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sides, SideColorTest,
    ::testing::Values(SideCase{"PlayerVsPlayer", 0, 0}, SideCase{"PlayerVsPlayer", 1, 3},
                      SideCase{"PlayerVsPlayer", 2, 0}, SideCase{"PlayerVsPlayer", 0, 1},
                      SideCase{"PlayerVsPlayer", 1, 2}, SideCase{"PlayerVsPlayer", 0, 1, 0},
                      SideCase{"PlayerVsPlayer", 2, 0, 2}, SideCase{"Multiplayer1", 0, 3},
                      SideCase{"Multiplayer4", 1, 0}, SideCase{"Multiplayer9", 2, 5},
                      SideCase{"Multiplayer2", 0, 1}, SideCase{"EndlessModeLevelTwoPlayers", 0, 0},
                      SideCase{"EndlessModeLevelTwoPlayers", 1, 4}),
    [](const auto& each) {
        return std::string(each.param.scene) + "Style" + std::to_string(each.param.backgroundStyle) + "Hero" +
               std::to_string(each.param.hero) +
               (each.param.otherHero >= 0 ? "Against" + std::to_string(each.param.otherHero) : std::string());
    });

} // namespace

} // namespace SpawnTests
