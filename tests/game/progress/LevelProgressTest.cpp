/*
 * Checks what one won level does to the progress record: the next level unlocked, perhaps a
 * booster added, the remembered places moved, and a save where something changed. Each table row
 * prepares a record of six levels, calls RecordWin() once with the index of the next level, and
 * compares the record, the returned Win and the stored slot with the row.
 */
#include "game/progress/LevelProgress.h"

#include "app/Layers.h"
#include "engine/platform/PreferenceStore.h"
#include "game/progress/GameData.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Game::GameData;
namespace LevelProgress = Game::LevelProgress;

struct WinCase {
    std::string name;
    // The index of the level after the one won.
    int next;
    // Opens the next level before the win, which makes it a repeated win: it brings no booster and
    // leaves the solo place alone.
    bool alreadyUnlocked;
    bool twoPeople;
    bool firstWin;
    int boostersAdded;
    int curSoloLevel;
    int curTwoPlayersLevel;
    bool saved;
};

class RecordWinTest : public TestSupport::RuntimeFixture, public ::testing::WithParamInterface<WinCase> {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        App::WireLayers(Engine::ComponentRegistry::Global());
        std::vector<std::string> scenes(14, "Menu");
        // Six levels make 0 to 5 the valid indices, so a next of 6 means that the last level was
        // won.
        for (int i = 0; i < 6; ++i) {
            scenes.push_back("Level" + std::to_string(i));
        }
        runtime->Scenes().SetBuildList(scenes);
    }
};

TEST_P(RecordWinTest, UnlocksRewardsAndSavesAsTheResultScreenPromises) {
    const WinCase& param = GetParam();
    GameData& record = *GameData::Instance();
    ASSERT_EQ(record.Levels.size(), 6u);
    record.TwoPlayersCampaign = param.twoPeople;
    if (param.alreadyUnlocked) {
        record.Levels[static_cast<size_t>(param.next)].locked = false;
    }
    record.p1nick = "unsaved";
    // Read after the early unlock, which so far exists in memory alone. If a repeated win saved
    // the record, that unlock would reach the slot and change this text.
    const std::string slot = runtime->Prefs().GetString(GameData::SlotKey);
    const int heal = record.healBoosters;
    const int weapon = record.weaponBoosters;
    const int power = record.powerBoosters;

    const LevelProgress::Win win = LevelProgress::RecordWin(record, param.next);

    EXPECT_EQ(win.firstWin, param.firstWin);
    if (param.next >= 0 && param.next < 6) {
        EXPECT_FALSE(record.Levels[static_cast<size_t>(param.next)].locked);
    }
    EXPECT_EQ(record.curSoloLevel, param.curSoloLevel);
    EXPECT_EQ(record.curTwoPlayersLevel, param.curTwoPlayersLevel);
    // Either kind may be the reward, so the two are summed: 1 + 1 before and 3 in total after
    // gives 1.
    EXPECT_EQ(record.healBoosters + record.weaponBoosters - heal - weapon, param.boostersAdded);
    EXPECT_EQ(record.powerBoosters, power) << "the reward is a heal or a weapon booster";
    EXPECT_EQ(win.booster.has_value(), param.boostersAdded == 1);
    if (win.booster) {
        EXPECT_EQ(record.healBoosters - heal, *win.booster == LevelProgress::Reward::Heal ? 1 : 0);
    }
    EXPECT_EQ(runtime->Prefs().GetString(GameData::SlotKey) != slot, param.saved);
}

INSTANTIATE_TEST_SUITE_P(
    LevelProgress, RecordWinTest,
    ::testing::Values(
        // A first win of level index 1 unlocks index 2 without a booster; of index 2, index 3 with one.
        WinCase{"TheSecondLevelOpensTheThirdWithoutABooster", 2, false, false, true, 0, 2, 0, true},
        WinCase{"TheThirdLevelOpensTheFourthWithABooster", 3, false, false, true, 1, 3, 0, true},
        WinCase{"TheFifthLevelNone", 5, false, false, true, 0, 5, 0, true},
        WinCase{"ARepeatedWinChangesAndSavesNothing", 3, true, false, false, 0, 0, 0, false},
        WinCase{"TheLastLevelHasNoNext", 6, false, false, false, 0, 0, 0, false},
        WinCase{"TwoPeopleMoveTheirOwnPlaceOnToo", 2, false, true, true, 0, 2, 2, true},
        WinCase{"TwoPeopleRepeatingAWinStillMoveTheirPlace", 4, true, true, false, 0, 0, 4, true}),
    [](const ::testing::TestParamInfo<WinCase>& each) { return each.param.name; });

} // namespace
