/*
 * Feeds faulty JSON text to ParseJson and checks that the DataError it throws begins with the file
 * name and the JSON path of the fault, and that nesting up to the bound still parses. Each BadText
 * row is one run of the parameterised test, with small helpers building the deep texts and their
 * long paths.
 */
#include "engine/data/JsonFile.h"
#include "engine/core/DataError.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct BadText {
    const char* name;
    std::string text;
    std::string message;
};

// Each level is the first element of its array, so depth 2 gives "/0/0".
std::string ZeroPath(size_t depth) {
    std::string path;
    for (size_t i = 0; i < depth; ++i) {
        path += "/0";
    }
    return path;
}

// Depth 2 gives "[[]]".
std::string Nested(size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

class JsonFileTest : public ::testing::TestWithParam<BadText> {};

TEST_P(JsonFileTest, BadTextIsADataErrorNamingTheFileAndThePath) {
    try {
        Engine::ParseJson(GetParam().text, "scenes/x.json");
        ADD_FAILURE() << "accepted";
    } catch (const Engine::DataError& error) {
        // Searching backwards from position 0 can match only at the very start, so a row may give
        // just the beginning of a message.
        EXPECT_EQ(std::string(error.what()).rfind(GetParam().message, 0), 0u) << error.what();
    }
}

// The million-deep row expects only the first few steps of its path. The byte 0xFF in the last row
// can never occur in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Refused, JsonFileTest,
    ::testing::Values(
        BadText{"NumberBeyondADouble", R"({"a": [1, {"b": 1e400}]})",
                "scenes/x.json: /a/1/b: number out of range (1e400)"},
        BadText{"NegativeBeyondADouble", R"([0, 0, -1e999])", "scenes/x.json: /2: number out of range"},
        BadText{"NestedDeeperThanTheBound", Nested(Engine::MaxJsonDepth + 1),
                "scenes/x.json: " + ZeroPath(Engine::MaxJsonDepth) + ": nested deeper than 64 levels"},
        BadText{"NestedAMillionDeep", std::string(1000000, '['), "scenes/x.json: /0/0/0"},
        BadText{"CutShort", R"({"objects": [{"name": )", "scenes/x.json: /objects/0/name: not valid JSON"},
        BadText{"NotUtf8", "{\"a\": \"\xff\"}", "scenes/x.json: /a: not valid JSON"}),
    [](const ::testing::TestParamInfo<BadText>& row) { return std::string(row.param.name); });

TEST(JsonFileBoundTest, NestingUpToTheBoundIsRead) {
    EXPECT_TRUE(Engine::ParseJson(Nested(Engine::MaxJsonDepth), "x.json").is_array());
    EXPECT_EQ(Engine::ParseJson(R"({"a": [1, 2.5, "x", null, true]})", "x.json")["a"][1], 2.5);
}

} // namespace
