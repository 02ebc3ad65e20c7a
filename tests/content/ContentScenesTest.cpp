/*
 * Plays campaign levels 4 to 30 and nine arenas headless with the bot and checks what each run
 * leaves behind. Scenes() supplies the cases, and SceneRun::Play turns each one into a report,
 * whose fighters and hits are then checked. A second run from the same options must end with the
 * same pose hash.
 */
#include "tests/content/SceneRun.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using ContentTests::RunOptions;
using ContentTests::RunResult;
using ContentTests::SceneRun;

struct SceneCase {
    std::string scene;
    // Sets the multiplayer flag of the run and asks for exactly one enemy instead of at least one.
    bool arena;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SceneCase.
void PrintTo(const SceneCase& each, std::ostream* out) {
    *out << each.scene;
}

class ContentScenesTest : public ::testing::TestWithParam<SceneCase> {};

long CountOnSide(const nlohmann::json& report, const std::string& side) {
    const nlohmann::json fighters = report.value("fighters", nlohmann::json::array());
    return std::count_if(fighters.begin(), fighters.end(),
                         [&side](const nlohmann::json& each) { return each.value("side", "") == side; });
}

// Two minutes with the bot on the human side, twice with one seed: both runs stay clean and end alike.
TEST_P(ContentScenesTest, TwoMinutesWithTheBotRunCleanAndRepeat) {
    // The end margin keeps its default of -1, so the run lasts all 7200 frames even if the level
    // ends early.
    const RunOptions options{GetParam().scene, 1, 120.0f, GetParam().arena};
    const RunResult first = SceneRun::Play(options);
    EXPECT_EQ(first.problem, "");
    EXPECT_EQ(first.brokenPose, "");
    EXPECT_EQ(CountOnSide(first.report, "player"), 1);
    if (GetParam().arena) {
        EXPECT_EQ(CountOnSide(first.report, "enemy"), 1) << "an arena holds one computer opponent";
    } else {
        EXPECT_GE(CountOnSide(first.report, "enemy"), 1);
    }
    const nlohmann::json hits = first.report.value("hits", nlohmann::json::array());
    // A run without hits still passes if something exploded.
    EXPECT_TRUE(!hits.empty() || first.report.value("explosions", 0) > 0) << "nothing ever struck anyone";
    for (const nlohmann::json& hit : hits) {
        EXPECT_EQ(ContentTests::BrokenDamageRule(hit, first.hitPowers), "") << hit.dump();
    }
    EXPECT_EQ(SceneRun::Play(options).hash, first.hash);
}

std::vector<SceneCase> Scenes() {
    std::vector<SceneCase> cases;
    // The first three levels are played seed by seed in CampaignSeedsTest.
    for (int level = 4; level <= ContentTests::CampaignLevels; ++level) {
        cases.push_back({"Level" + std::to_string(level), false});
    }
    for (int arena = 1; arena <= 9; ++arena) {
        cases.push_back({"Multiplayer" + std::to_string(arena), true});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Content, ContentScenesTest, ::testing::ValuesIn(Scenes()),
                         [](const ::testing::TestParamInfo<SceneCase>& each) { return each.param.scene; });

} // namespace
