/*
 * Checks how CommandLine::Parse turns a list of arguments into fields and which lists it refuses.
 * Two tests read accepted arguments back; a parameterized one runs each bad list through the same
 * expectation, so a new bad case needs just another row.
 */
#include "app/CommandLine.h"
#include "tests/support/TestNames.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(CommandLine, ReadsRecordFieldsInOrderAndTheWindowSize) {
    const CommandLine line = CommandLine::Parse(
        {"--scene", "Level1", "--set", "TwoPlayersMode=true", "--set", "p1nick=", "--size", "960x720"});
    ASSERT_EQ(line.recordFields.size(), 2u);
    EXPECT_EQ(line.recordFields[0], std::make_pair(std::string("TwoPlayersMode"), std::string("true")));
    // Nothing after the equals sign is a valid, empty value, whereas "=1", with no name, is among
    // the refused rows below.
    EXPECT_EQ(line.recordFields[1], std::make_pair(std::string("p1nick"), std::string()));
    EXPECT_EQ(line.windowSize.width, 960);
    EXPECT_EQ(line.windowSize.height, 720);
}

TEST(CommandLine, FlagsThatCollectValuesMayBeRepeated) {
    const CommandLine line =
        CommandLine::Parse({"--setting", "a=1", "--setting", "b=2", "--autopilot", "p1", "--autopilot", "p2",
                            "--invincible", "p1", "--invincible", "p2"});
    EXPECT_EQ(line.settingOverrides.size(), 2u);
    EXPECT_EQ(line.autopilots.size(), 2u);
    EXPECT_EQ(line.invincible.size(), 2u);
}

class CommandLineRejects : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(CommandLineRejects, WithAMessageForThePlayer) {
    // The expectation covers the exception type; the message text is not compared.
    EXPECT_THROW(CommandLine::Parse(GetParam()), std::invalid_argument);
}

// Repeating a flag that holds one value is refused even when both values agree, as the "--seed"
// row shows, unlike the collecting flags above.
INSTANTIATE_TEST_SUITE_P(
    BadArguments, CommandLineRejects,
    ::testing::Values(std::vector<std::string>{"--set", "=1"}, std::vector<std::string>{"--set", "noEquals"},
                      std::vector<std::string>{"--size", "12"}, std::vector<std::string>{"--size", "10x10"},
                      std::vector<std::string>{"--screenshot", "a.png"},
                      std::vector<std::string>{"--frames", "-1"}, std::vector<std::string>{"--fps", "0"},
                      std::vector<std::string>{"--scene"}, std::vector<std::string>{"--bogus"},
                      std::vector<std::string>{"--prefs-dir", ""}, std::vector<std::string>{"--report", ""},
                      std::vector<std::string>{"--scene", "Level1", "--scene", "Level2"},
                      std::vector<std::string>{"--seed", "1", "--seed", "1"}),
    [](const auto& each) {
        // Joins the whole list rather than taking the flag alone, because googletest needs a
        // different name for each row and "--size" and "--set" each appear in two.
        std::string words;
        for (const std::string& argument : each.param) {
            words += argument + " ";
        }
        return TestSupport::TestName(words);
    });

} // namespace
