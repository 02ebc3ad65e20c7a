#include "tests/content/SceneRun.h"
#include "tests/support/TestNames.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

using ContentTests::RunOptions;
using ContentTests::RunResult;
using ContentTests::SceneRun;

constexpr float CampaignSeconds = 180.0f;
// Long enough for the end banner and for the fallen to be taken away.
constexpr float AfterTheEnd = 10.0f;

class CampaignSeedsTest : public ::testing::TestWithParam<std::tuple<const char*, uint32_t>> {};

// Three minutes is plenty for the bot to finish a first level, won or lost, and every hit on the way keeps
// the damage rules.
TEST_P(CampaignSeedsTest, TheBotFinishesTheLevelByTheRules) {
    const auto [scene, seed] = GetParam();
    const RunResult run = SceneRun::Play({scene, seed, CampaignSeconds, false, AfterTheEnd});
    EXPECT_TRUE(run.completed) << "still fighting after " << CampaignSeconds << " s";
    EXPECT_EQ(run.problem, "");
    EXPECT_EQ(run.brokenPose, "");
    const nlohmann::json hits = run.report.value("hits", nlohmann::json::array());
    EXPECT_FALSE(hits.empty());
    for (const nlohmann::json& hit : hits) {
        EXPECT_EQ(ContentTests::BrokenDamageRule(hit, run.hitPowers), "") << hit.dump();
    }
}

INSTANTIATE_TEST_SUITE_P(Campaign, CampaignSeedsTest,
                         ::testing::Combine(::testing::Values("Level1", "Level2", "Level3"),
                                            ::testing::Range(1u, 11u)),
                         [](const ::testing::TestParamInfo<CampaignSeedsTest::ParamType>& each) {
                             return std::string(std::get<0>(each.param)) + "Seed" +
                                    std::to_string(std::get<1>(each.param));
                         });

class CampaignRepeatTest : public ::testing::TestWithParam<const char*> {};

TEST_P(CampaignRepeatTest, OneSeedPlaysTheSameFightTwice) {
    const RunOptions options{GetParam(), 7, CampaignSeconds, false, AfterTheEnd};
    const RunResult first = SceneRun::Play(options);
    const RunResult second = SceneRun::Play(options);
    EXPECT_EQ(second.hash, first.hash);
    EXPECT_EQ(second.report.value("hits", nlohmann::json::array()),
              first.report.value("hits", nlohmann::json::array()));
}

INSTANTIATE_TEST_SUITE_P(Campaign, CampaignRepeatTest, ::testing::Values("Level1", "Level2", "Level3"),
                         TestSupport::ByValue());

} // namespace
