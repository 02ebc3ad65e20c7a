#include "tests/content/SceneRun.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

using ContentTests::RunOptions;
using ContentTests::RunResult;
using ContentTests::SceneRun;

constexpr uint32_t Seeds = 6;
constexpr float ArenaSeconds = 120.0f;
// A fight over sooner than this with something blown up was the barrels', not the fighters'.
constexpr float EarliestBlast = 5.0f;

class ArenaSeedsTest : public ::testing::TestWithParam<int> {};

// Six seeds of the bot against the computer: the layout decides none of them. The fights end differently,
// none is over early by a blast, and both fighters fall together at most once.
TEST_P(ArenaSeedsTest, NoFightIsDecidedByTheLayout) {
    const std::string scene = "Multiplayer" + std::to_string(GetParam());
    std::set<std::pair<bool, long>> outcomes;
    int doubleKnockOuts = 0;
    for (uint32_t seed = 1; seed <= Seeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const RunResult run = SceneRun::Play({scene, seed, ArenaSeconds, true, 1.0f});
        ASSERT_TRUE(run.completed) << "still fighting after " << ArenaSeconds << " s";
        EXPECT_EQ(run.problem, "");
        const nlohmann::json level = run.report.value("level", nlohmann::json::object());
        const float time = level.value("time", 0.0f);
        EXPECT_FALSE(time < EarliestBlast && run.report.value("explosions", 0) > 0)
            << "over at " << time << " s";
        int fallen = 0;
        for (const nlohmann::json& fighter : run.report.value("fighters", nlohmann::json::array())) {
            fallen += fighter.value("dead", false) ? 1 : 0;
        }
        doubleKnockOuts += fallen >= 2 ? 1 : 0;
        outcomes.insert({level.value("isWin", false), std::lround(time * 10.0f)});
    }
    EXPECT_GT(outcomes.size(), 1u) << "every seed ends the same";
    EXPECT_LE(doubleKnockOuts, 1);
}

INSTANTIATE_TEST_SUITE_P(Arenas, ArenaSeedsTest, ::testing::Range(1, 10),
                         [](const ::testing::TestParamInfo<int>& each) {
                             return "Multiplayer" + std::to_string(each.param);
                         });

} // namespace
