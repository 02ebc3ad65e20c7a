#include "engine/data/AssetPaths.h"
#include "engine/data/JsonFile.h"
#include "game/progress/GameData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The game finds a campaign level at build index nonLevelScenes + i and counts levels as the scenes after
// them, so a scene put in the wrong place shifts every level. This names the misplaced entry instead.
TEST(BuildList, NonLevelScenesComeFirstInOrderThenEveryLevel) {
    const std::vector<std::string> nonLevel{
        "Splash",         "MainMenu",     "EndlessModeLevelSolo", "EndlessModeLevelTwoPlayers",
        "PlayerVsPlayer", "Multiplayer1", "Multiplayer2",         "Multiplayer3",
        "Multiplayer4",   "Multiplayer5", "Multiplayer6",         "Multiplayer7",
        "Multiplayer8",   "Multiplayer9"};
    const Game::GameData record;
    ASSERT_EQ(record.nonLevelScenes, 14);
    ASSERT_EQ(record.onlineScenes, 9);

    const nlohmann::json list = Engine::ReadJsonFile(Engine::AssetPaths::BuildList())["scenes"];
    ASSERT_GT(list.size(), 14u) << "build.json holds no campaign level after its 14 non-level scenes";
    for (size_t i = 0; i < nonLevel.size(); ++i) {
        ASSERT_EQ(list[i].get<std::string>(), nonLevel[i])
            << "build.json entry " << i
            << ": the first 14 entries must be the non-level scenes in this order";
    }
    ASSERT_EQ(list[14].get<std::string>(), "Level1")
        << "build.json entry 14 must be the first campaign level";
    for (size_t i = 14; i < list.size(); ++i) {
        EXPECT_EQ(list[i].get<std::string>(), "Level" + std::to_string(i - 13))
            << "build.json entry " << i << ": the levels follow in their order, and nothing else among them";
    }
}

} // namespace
