/*
 * Checks how JSON sprite descriptions become shape definitions, and how mistakes in them are
 * reported. Small JSON texts go through a helper into the parser for one sprite, which either
 * returns a definition or throws a ShapeError that names the file, the path inside it and what was
 * expected. A table of broken sprites pins those messages word for word. The last tests move up to
 * whole files, where a bad sprite becomes an entry in an error list while its neighbours survive,
 * and where a root or file that cannot be used at all still throws.
 */
#include "engine/render/ShapeDefinition.h"
#include "tests/support/TestNames.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace Engine {
namespace {

// The file name and the default sprite name end up in the error text, which is why the expected
// messages below begin with "shapes.json: /T". Text that is not valid JSON fails in
// nlohmann::json::parse, before the shape parser sees it.
ShapeDefinition Parse(const std::string& text, const std::string& name = "T") {
    return ParseShapeDefinition(nlohmann::json::parse(text), "shapes.json", name);
}

// Each shape leaves out different optional keys, so the checks cover given values and defaults
// together: the circle has no center, the box no rotation, and the first fill no alpha.
TEST(ShapeDefinitionTest, ReadsEveryKindOfShapeWithItsDefaults) {
    const ShapeDefinition definition = Parse(R"({
        "size": [2, 1], "pivot": [0.5, 0],
        "shapes": [
            {"type": "circle", "radius": 0.5, "fill": [255, 0, 51]},
            {"type": "ellipse", "center": [1, 2], "radii": [0.3, 0.2], "rotation": 15, "fill": [0, 0, 0, 102]},
            {"type": "box", "size": [1, 0.5], "radius": 0.1, "fill": [1, 2, 3],
             "outline": {"color": [10, 20, 30, 40], "width": 0.05}},
            {"type": "polygon", "points": [[0, 0], [1, 0], [0, 1]], "fillRule": "evenodd", "fill": [9, 9, 9]},
            {"type": "stroke", "points": [[0, 0], [1, 1]], "width": 0.2, "closed": true, "feather": 0.1,
             "fill": [9, 9, 9]}
        ]})");

    EXPECT_EQ(definition.name, "T");
    EXPECT_EQ(definition.size, Vector2(2, 1));
    EXPECT_EQ(definition.pivot, Vector2(0.5f, 0));
    // Fatal on a mismatch, because the lines below index shapes 0 to 4 directly.
    ASSERT_EQ(definition.shapes.size(), 5u);

    // A circle has no geometry type of its own: it is stored as an ellipse with both radii equal.
    // Asking std::get for a kind the shape does not hold throws, so these lines check the kind as
    // well.
    const auto& circle = std::get<ShapeEllipse>(definition.shapes[0].geometry);
    EXPECT_EQ(circle.radii, Vector2(0.5f, 0.5f));
    EXPECT_EQ(circle.center, Vector2());
    // Channels are given in 0..255 and stored in 0..1: 51 / 255 is 0.2, and the missing fourth
    // number gives an alpha of 1.
    EXPECT_EQ(*definition.shapes[0].fill, (Color{1.0f, 0.0f, 0.2f, 1.0f}));
    EXPECT_FALSE(definition.shapes[0].outline);

    const auto& ellipse = std::get<ShapeEllipse>(definition.shapes[1].geometry);
    EXPECT_EQ(ellipse.center, Vector2(1, 2));
    EXPECT_EQ(ellipse.rotation, 15.0f);
    EXPECT_FLOAT_EQ(definition.shapes[1].fill->a, 0.4f);

    const auto& box = std::get<ShapeBox>(definition.shapes[2].geometry);
    EXPECT_EQ(box.size, Vector2(1, 0.5f));
    EXPECT_FLOAT_EQ(box.cornerRadius, 0.1f);
    EXPECT_EQ(box.rotation, 0.0f);
    ASSERT_TRUE(definition.shapes[2].outline);
    EXPECT_FLOAT_EQ(definition.shapes[2].outline->width, 0.05f);
    EXPECT_FLOAT_EQ(definition.shapes[2].outline->color.a, 40.0f / 255.0f);

    const auto& polygon = std::get<ShapePolygon>(definition.shapes[3].geometry);
    EXPECT_EQ(polygon.points.size(), 3u);
    EXPECT_EQ(polygon.fillRule, FillRule::EvenOdd);

    const auto& stroke = std::get<ShapeStroke>(definition.shapes[4].geometry);
    EXPECT_TRUE(stroke.closed);
    EXPECT_FLOAT_EQ(stroke.width, 0.2f);
    EXPECT_FLOAT_EQ(definition.shapes[4].feather, 0.1f);
}

// One broken sprite with the complete error text it must produce. The name is kept apart from the
// JSON because it forms the first step of the reported path.
struct MalformedCase {
    const char* label;
    std::string name;
    std::string json;
    std::string message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MalformedCase. Without it, a failing case would be printed as raw bytes instead of its label.
void PrintTo(const MalformedCase& testCase, std::ostream* out) {
    *out << testCase.label;
}

// Wraps one shape in an otherwise valid sprite, so the error can come only from that shape, and
// its path starts with /shapes/0.
std::string OneShape(const std::string& shape) {
    return R"({"size": [1, 1], "shapes": [)" + shape + "]}";
}

class ShapeDefinitionMalformedTest : public testing::TestWithParam<MalformedCase> {};

TEST_P(ShapeDefinitionMalformedTest, NamesFilePathAndExpectation) {
    const MalformedCase& c = GetParam();
    try {
        Parse(c.json, c.name);
        // Reached when the parser accepts the broken sprite; without it, such a case would pass
        // unnoticed.
        FAIL() << "no error for " << c.label;
    } catch (const ShapeError& error) {
        EXPECT_EQ(std::string(error.what()), c.message);
    }
}

// A valid fill for cases whose mistake lies elsewhere, so that a missing fill is not what gets
// reported. It carries no comma; the text around it must supply one.
const std::string Fill = R"("fill": [255, 255, 255])";

// Messages tell an absent key, marked "(missing)", from a bad value. 1e39 fits a double but not a
// float, so it is refused like a negative number. Paths are JSON pointers, where "~" is written ~0
// and "/" is written ~1, turning a/b~c into a~1b~0c; that sprite also has an empty shapes list,
// which pins that size is reported first. Labels become test names, so they must stay distinct.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShapeDefinitionMalformedTest,
    testing::Values(
        MalformedCase{"short point", "Saw",
                      OneShape(R"({"type": "polygon", "points": [[0, 0], [1], [1, 1]], )" + Fill + "}"),
                      "shapes.json: /Saw/shapes/0/points/1: expected an array of 2 numbers"},
        MalformedCase{
            "point of text", "T",
            OneShape(R"({"type": "stroke", "points": [[0, 0], [1, "a"]], "width": 1, )" + Fill + "}"),
            "shapes.json: /T/shapes/0/points/1: expected an array of 2 numbers"},
        MalformedCase{"missing radius", "T", OneShape(R"({"type": "circle", )" + Fill + "}"),
                      "shapes.json: /T/shapes/0/radius: expected a positive number (missing)"},
        MalformedCase{
            "negative width", "T",
            OneShape(R"({"type": "stroke", "points": [[0, 0], [1, 1]], "width": -1, )" + Fill + "}"),
            "shapes.json: /T/shapes/0/width: expected a positive number"},
        MalformedCase{"number beyond float", "T",
                      OneShape(R"({"type": "circle", "radius": 1e39, )" + Fill + "}"),
                      "shapes.json: /T/shapes/0/radius: expected a positive number"},
        MalformedCase{"unknown type", "T", OneShape(R"({"type": "star", )" + Fill + "}"),
                      "shapes.json: /T/shapes/0/type: expected one of \"circle\", \"ellipse\", \"box\", "
                      "\"polygon\", \"stroke\""},
        MalformedCase{
            "misspelt key", "T", OneShape(R"({"type": "circle", "radius": 1, "radus": 2, )" + Fill + "}"),
            "shapes.json: /T/shapes/0/radus: unknown key; a shape of type \"circle\" takes type, fill, "
            "outline, feather, center, radius"},
        MalformedCase{"channel above 255", "T",
                      OneShape(R"({"type": "circle", "radius": 1, "fill": [0, 0, 300]})"),
                      "shapes.json: /T/shapes/0/fill: expected an array of 3 or 4 numbers in 0..255"},
        MalformedCase{"nothing to draw", "T", OneShape(R"({"type": "circle", "radius": 1})"),
                      "shapes.json: /T/shapes/0: expected a fill or an outline"},
        MalformedCase{
            "outline width", "T",
            OneShape(R"({"type": "circle", "radius": 1, "outline": {"color": [0, 0, 0], "width": "2"}})"),
            "shapes.json: /T/shapes/0/outline/width: expected a positive number"},
        MalformedCase{
            "fill rule", "T",
            OneShape(R"({"type": "polygon", "points": [[0, 0], [1, 0], [0, 1]], "fillRule": "odd", )" + Fill +
                     "}"),
            "shapes.json: /T/shapes/0/fillRule: expected \"nonzero\" or \"evenodd\""},
        MalformedCase{"closed as number", "T",
                      OneShape(R"({"type": "stroke", "points": [[0, 0], [1, 1]], "width": 1, "closed": 1, )" +
                               Fill + "}"),
                      "shapes.json: /T/shapes/0/closed: expected true or false"},
        MalformedCase{"shape not an object", "T", OneShape("[1, 2]"),
                      "shapes.json: /T/shapes/0: expected a shape object"},
        MalformedCase{"zero size", "T",
                      R"({"size": [1, 0], "shapes": [{"type": "circle", "radius": 1, )" + Fill + "}]}",
                      "shapes.json: /T/size: expected an array of 2 positive numbers"},
        MalformedCase{"pivot outside", "T",
                      R"({"size": [1, 1], "pivot": [0.5, 2], "shapes": [{"type": "circle", "radius": 1, )" +
                          Fill + "}]}",
                      "shapes.json: /T/pivot: expected an array of 2 numbers in 0..1"},
        MalformedCase{"no shapes", "T", R"({"size": [1, 1], "shapes": []})",
                      "shapes.json: /T/shapes: expected an array of 1 to 256 shapes"},
        MalformedCase{"sprite not an object", "T", "3",
                      "shapes.json: /T: expected a sprite object with size, pivot and shapes"},
        MalformedCase{"name needing escapes", "a/b~c", R"({"shapes": []})",
                      "shapes.json: /a~1b~0c/size: expected an array of 2 positive numbers (missing)"}),
    [](const auto& each) { return TestSupport::TestName(each.param.label); });

TEST(ShapeDefinitionTest, LimitsPointsPerShape) {
    std::string points = "[0, 0]";
    // One point is already in the text and the loop adds 1024 more, so the polygon has 1025.
    for (int i = 1; i <= 1024; ++i) {
        points += ", [" + std::to_string(i) + ", 1]";
    }
    EXPECT_THROW(Parse(OneShape(R"({"type": "polygon", "points": [)" + points + "], " + Fill + "}")),
                 ShapeError);
}

// A mistake in one sprite must not cost the others in the same file: its message goes into errors
// and its name cannot be found afterwards.
TEST(ShapeDefinitionTest, FileKeepsGoodSpritesAndReportsBadOnes) {
    const auto root = nlohmann::json::parse(R"({
        "Good": {"size": [1, 1], "shapes": [{"type": "circle", "radius": 0.5, "fill": [255, 255, 255]}]},
        "Bad": {"size": [1, 1], "shapes": [{"type": "circle", "fill": [255, 255, 255]}]}
    })");
    const ShapeDefinitionFile file = ParseShapeDefinitionFile(root, "assets/sprites/x.json");

    ASSERT_EQ(file.definitions.size(), 1u);
    EXPECT_NE(file.Find("Good"), nullptr);
    EXPECT_EQ(file.Find("Bad"), nullptr);
    ASSERT_EQ(file.errors.size(), 1u);
    EXPECT_EQ(file.errors[0],
              "assets/sprites/x.json: /Bad/shapes/0/radius: expected a positive number (missing)");

    // A root that is not an object has no named sprites to keep, so this throws instead of filling
    // the error list.
    EXPECT_THROW(ParseShapeDefinitionFile(nlohmann::json::array(), "x.json"), ShapeError);
}

TEST(ShapeDefinitionTest, LoadingReportsUnreadableFiles) {
    const std::filesystem::path folder = testing::TempDir();
    const std::string missing = (folder / "no-such-shapes.json").string();
    const std::string broken = (folder / "broken-shapes.json").string();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded below. The text stops inside the Circle object.
    std::ofstream(broken) << R"({"Circle": {"size": [1, 1],)";

    // Turns the outcome into text, so that a load that wrongly succeeds shows up as "no error" in
    // the failed comparison. Exceptions of other types pass through and fail the test.
    const auto messageOf = [](const std::string& path) {
        try {
            LoadShapeDefinitionFile(path);
        } catch (const ShapeError& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(messageOf(missing), missing + ": cannot open the file: No such file or directory");
    // Searching backwards from position 0 can match only at the start, so this tests a prefix.
    // Together with the next check it leaves the rest of the message free to vary.
    EXPECT_EQ(messageOf(broken).rfind(broken + ": /Circle", 0), 0u) << messageOf(broken);
    EXPECT_NE(messageOf(broken).find("not valid JSON"), std::string::npos) << messageOf(broken);
}

} // namespace
} // namespace Engine
