#include "tests/content/SceneRun.h"
#include "tests/support/TestNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <tuple>
#include <vector>

namespace {

using ContentTests::RunOptions;
using ContentTests::RunResult;
using ContentTests::SceneRun;

constexpr float CampaignSeconds = 180.0f;
// Long enough for the end banner and for the fallen to be taken away.
constexpr float AfterTheEnd = 10.0f;
// A fight over this soon after "GO!" (the report's level time) was decided before anyone could act: a hazard
// at a spawn, a fighter dropped onto spikes. The bot's quickest honest fights take three seconds or more.
constexpr float DecidedAtOnce = 2.5f;
// Seeds per level for the layout check: enough to tell a fixed outcome from a fight.
constexpr uint32_t LayoutSeeds = 3;
constexpr float LayoutSeconds = 90.0f;

std::vector<std::string> Campaign() {
    std::vector<std::string> levels;
    for (int level = 1; level <= ContentTests::CampaignLevels; ++level) {
        levels.push_back("Level" + std::to_string(level));
    }
    return levels;
}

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

class CampaignLayoutTest : public ::testing::TestWithParam<std::string> {};

// A level must be fought, not settled by where things stand: over a few seeds the bot's fights neither all
// end within the first seconds nor all end alike at the same moment, and every hit keeps the damage rules.
TEST_P(CampaignLayoutTest, NoLevelIsDecidedByItsLayout) {
    std::vector<float> endings;
    std::set<bool> outcomes;
    for (uint32_t seed = 1; seed <= LayoutSeeds; ++seed) {
        const RunResult run = SceneRun::Play({GetParam(), seed, LayoutSeconds, false, 0.0f});
        EXPECT_EQ(run.problem, "") << "seed " << seed;
        for (const nlohmann::json& hit : run.report.value("hits", nlohmann::json::array())) {
            EXPECT_EQ(ContentTests::BrokenDamageRule(hit, run.hitPowers), "") << hit.dump();
        }
        const nlohmann::json level = run.report.value("level", nlohmann::json::object());
        endings.push_back(run.completed ? level.value("time", LayoutSeconds) : LayoutSeconds);
        outcomes.insert(run.completed && level.value("isWin", false));
    }
    const auto [earliest, latest] = std::minmax_element(endings.begin(), endings.end());
    EXPECT_GT(*latest, DecidedAtOnce) << "every fight ended within " << DecidedAtOnce << " s";
    EXPECT_TRUE(outcomes.size() > 1 || *latest - *earliest > 0.05f || *latest >= LayoutSeconds)
        << "every seed ended alike at " << *earliest << " s";
}

INSTANTIATE_TEST_SUITE_P(Campaign, CampaignLayoutTest, ::testing::ValuesIn(Campaign()),
                         TestSupport::ByValue());

// The curve tables in docs/ list every level of the campaign and meet their goals: the bot wins the first
// level and mostly loses the last; standing still loses the first level, steering at the enemy by keys wins
// it, and the novice bot wins the first two and never drops more than 25 points from one level to the next.
TEST(CampaignCurveTable, ListsEveryLevelAndMeetsTheGoals) {
    std::ifstream file(std::filesystem::path(RB_ASSET_DIR).parent_path() / "docs" / "difficulty-curve.md");
    ASSERT_TRUE(file) << "docs/difficulty-curve.md is missing; run tools/curve/measure_curve.py";
    const std::regex row(R"(^\| (Level[0-9]+) \| (.*) \|$)");
    const std::regex rate(R"(([0-9]+)%)");
    std::vector<std::string> botLevels;
    std::vector<std::string> noviceLevels;
    std::vector<int> bot;
    // Per level: novice bot, idle, keys pumping up, keys holding up, joystick pumping up.
    std::vector<std::vector<int>> novices;
    bool inNovices = false;
    for (std::string line; std::getline(file, line);) {
        inNovices = inNovices || line.starts_with("## First-time players");
        std::smatch match;
        if (!std::regex_search(line, match, row)) {
            continue;
        }
        const std::string cells = match[2];
        std::vector<int> rates;
        for (auto each = std::sregex_iterator(cells.begin(), cells.end(), rate);
             each != std::sregex_iterator(); ++each) {
            rates.push_back(std::stoi((*each)[1]));
        }
        ASSERT_FALSE(rates.empty()) << line;
        (inNovices ? noviceLevels : botLevels).push_back(match[1]);
        if (inNovices) {
            novices.push_back(rates);
        } else {
            bot.push_back(rates.front());
        }
    }
    ASSERT_EQ(botLevels, Campaign()) << "the table is out of date; run tools/curve/measure_curve.py";
    ASSERT_EQ(noviceLevels, Campaign()) << "the table is out of date; run tools/curve/measure_curve.py";
    EXPECT_GE(bot.front(), 90);
    EXPECT_LE(bot.back(), 30);
    ASSERT_GE(novices.front().size(), 4u);
    EXPECT_GE(novices[0][0], 90) << "the novice bot on Level1";
    EXPECT_GE(novices[1][0], 70) << "the novice bot on Level2";
    EXPECT_LE(novices[0][1], 10) << "idle on Level1";
    EXPECT_GE(novices[0][2], 60) << "keys pumping up on Level1";
    EXPECT_GE(novices[0][3], 60) << "keys holding up on Level1";
    for (size_t level = 1; level < novices.size(); ++level) {
        EXPECT_LE(novices[level - 1][0] - novices[level][0], 25)
            << "the novice bot from " << noviceLevels[level - 1];
    }
}

INSTANTIATE_TEST_SUITE_P(Campaign, CampaignRepeatTest, ::testing::Values("Level1", "Level2", "Level3"),
                         TestSupport::ByValue());

} // namespace
