/*
 * Turns JSON that describes named sprites into ShapeDefinition values, checking each value as it
 * is read. The parsers walk down the document through Node, which pairs a JSON value with the path
 * that led to it, so a bad value throws a ShapeError that names its place. Shapes are dispatched
 * through a table that pairs each type name with its allowed keys and its parser. An error inside
 * one sprite is recorded and the remaining sprites still load, while a file that cannot be read,
 * cannot be parsed or has no object at its root fails as a whole.
 */
#include "engine/render/ShapeDefinition.h"

#include "engine/core/DataError.h"
#include "engine/data/JsonFile.h"
#include "engine/platform/FileRead.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace Engine {

namespace {

using Json = nlohmann::json;

// Far above any real art; they stop a hostile file from costing minutes of rasterising.
constexpr size_t MaxShapes = 256;
constexpr size_t MaxPoints = 1024;
// As a limit, infinity makes FloatIn's range tests pass for every finite number; infinities
// themselves are still refused there.
constexpr float Unbounded = std::numeric_limits<float>::infinity();

// One step of a JSON pointer: "/" and the key, escaped as RFC 6901 says.
std::string PointerStep(std::string_view key) {
    // The key "a/b~c" becomes "/a~1b~0c". Escaping "~" as well keeps a key that really contains
    // "~1" distinct from one that contains a slash.
    std::string step = "/";
    for (const char c : key) {
        if (c == '~') {
            step += "~0";
        } else if (c == '/') {
            step += "~1";
        } else {
            step += c;
        }
    }
    return step;
}

// The value as a finite float from `low` to `high`, if it is one.
std::optional<float> FloatIn(const Json* json, float low, float high) {
    // A null pointer stands for a missing key, so absence and a wrong type both come back as no
    // value.
    if (json == nullptr || !json->is_number()) {
        return std::nullopt;
    }
    const float number = json->get<float>();
    // Tested after the narrowing to float, so 1e39, finite as a double but too large for a float,
    // is refused too.
    if (!std::isfinite(number) || number < low || number > high) {
        return std::nullopt;
    }
    return number;
}

// A JSON value together with the path that reached it, so every complaint can say where it is.
class Node {
public:
    // Only the path is copied: the JSON document and the file name's characters must outlive the
    // node and every node derived from it.
    Node(const Json* json, std::string_view fileName, std::string pointer)
        : value(json), source(fileName), path(std::move(pointer)) {}

    [[noreturn]] void Complain(const std::string& text) const {
        // A full message reads "art.json: /ship/shapes/0/radius: expected a positive number
        // (missing)". The root has an empty path, which is shown as "/".
        throw ShapeError(std::string(source) + ": " + (path.empty() ? "/" : path) + ": " + text);
    }
    [[noreturn]] void Fail(const std::string& expected) const {
        Complain("expected " + expected + (value == nullptr ? " (missing)" : ""));
    }

    bool Present() const { return value != nullptr; }
    float Require(std::optional<float> number, const std::string& expected) const {
        if (!number) {
            Fail(expected);
        }
        return *number;
    }

    // A missing key yields an absent node, so the first read of it fails with the key's full path.
    Node Key(std::string_view key) const {
        // The child stays null both when the key is missing and when this value is not an object,
        // so lookups can be chained without checks in between.
        const Json* child = nullptr;
        if (value != nullptr && value->is_object()) {
            const auto found = value->find(key);
            child = found != value->end() ? &*found : nullptr;
        }
        return {child, source, path + PointerStep(key)};
    }
    // Call ArraySize first: the value is dereferenced unchecked, and an index out of range would
    // raise the JSON library's own exception instead of a ShapeError.
    Node Index(size_t index) const { return {&value->at(index), source, path + "/" + std::to_string(index)}; }

    void Object(const std::string& expected) const {
        if (value == nullptr || !value->is_object()) {
            Fail(expected);
        }
    }
    // Both bounds are inclusive. Success proves that the value is an array, which Index and
    // ElementIn rely on.
    size_t ArraySize(size_t minCount, size_t maxCount, const std::string& expected) const {
        if (value == nullptr || !value->is_array() || value->size() < minCount || value->size() > maxCount) {
            Fail(expected);
        }
        return value->size();
    }
    float NumberIn(float low, float high, const std::string& expected) const {
        return Require(FloatIn(value, low, high), expected);
    }
    // Small tuples blame themselves, not their element: "points/1: expected an array of 2 numbers".
    float ElementIn(size_t index, float low, float high, const std::string& expected) const {
        return Require(FloatIn(&value->at(index), low, high), expected);
    }
    float Number(const std::string& expected = "a number") const {
        return NumberIn(-Unbounded, Unbounded, expected);
    }
    float Positive() const {
        const float number = Number("a positive number");
        // Judged on the float, so 1e-50, which narrows to 0, is refused as well.
        if (number <= 0.0f) {
            Fail("a positive number");
        }
        return number;
    }
    // The fallback serves a missing key only. A key that is there with a wrong value, even an
    // explicit null, still fails.
    float NumberOr(float fallback) const { return Present() ? Number() : fallback; }
    float NonNegativeOr(float fallback) const {
        return Present() ? NumberIn(0.0f, Unbounded, "a number of at least 0") : fallback;
    }
    bool BoolOr(bool fallback) const {
        if (Present() && !value->is_boolean()) {
            Fail("true or false");
        }
        return Present() ? value->get<bool>() : fallback;
    }
    bool Is(std::string_view text) const {
        return value != nullptr && value->is_string() && value->get_ref<const std::string&>() == text;
    }

    // Needs Object to have passed, since the value is dereferenced unchecked. The first key
    // outside the list ends the check.
    void CheckKeys(const std::vector<std::string_view>& allowed, const std::string& what) const {
        for (const auto& item : value->items()) {
            const std::string& key = item.key();
            if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
                std::string list;
                for (const std::string_view name : allowed) {
                    list += (list.empty() ? "" : ", ") + std::string(name);
                }
                // Key extends the path, so the complaint points at the stray key itself:
                // "/ship/pivto: unknown key; a sprite takes size, pivot, shapes".
                Key(key).Complain("unknown key; " + what + " takes " + list);
            }
        }
    }

private:
    const Json* value;
    std::string_view source;
    std::string path;
};

Vector2 ParsePoint(const Node& node, const std::string& expected = "an array of 2 numbers") {
    node.ArraySize(2, 2, expected);
    return {node.ElementIn(0, -Unbounded, Unbounded, expected),
            node.ElementIn(1, -Unbounded, Unbounded, expected)};
}

Vector2 ParseSize(const Node& node) {
    const std::string expected = "an array of 2 positive numbers";
    const Vector2 size = ParsePoint(node, expected);
    // ParsePoint has already ensured two finite numbers, so only the sign is left to test. Ellipse
    // radii pass through here too.
    if (size.x <= 0.0f || size.y <= 0.0f) {
        node.Fail(expected);
    }
    return size;
}

Vector2 ParsePivot(const Node& node) {
    if (!node.Present()) {
        return {0.5f, 0.5f};
    }
    const std::string expected = "an array of 2 numbers in 0..1";
    node.ArraySize(2, 2, expected);
    return {node.ElementIn(0, 0.0f, 1.0f, expected), node.ElementIn(1, 0.0f, 1.0f, expected)};
}

Vector2 ParseOptionalPoint(const Node& node) {
    return node.Present() ? ParsePoint(node) : Vector2{};
}

std::vector<Vector2> ParsePoints(const Node& node, size_t minCount) {
    const size_t count = node.ArraySize(minCount, MaxPoints,
                                        "an array of " + std::to_string(minCount) + " to " +
                                            std::to_string(MaxPoints) + " points");
    std::vector<Vector2> points;
    points.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        points.push_back(ParsePoint(node.Index(i)));
    }
    return points;
}

Color ParseColor(const Node& node) {
    const std::string expected = "an array of 3 or 4 numbers in 0..255";
    const size_t count = node.ArraySize(3, 4, expected);
    // Starting at 255 makes a colour of three numbers opaque: [255, 128, 0] gives 1, about 0.502,
    // 0 and 1.
    float channels[4] = {255.0f, 255.0f, 255.0f, 255.0f};
    for (size_t i = 0; i < count; ++i) {
        channels[i] = node.ElementIn(i, 0.0f, 255.0f, expected);
    }
    return {channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, channels[3] / 255.0f};
}

ShapeOutline ParseOutline(const Node& node) {
    node.Object("an object with color and width");
    node.CheckKeys({"color", "width"}, "an outline");
    return {ParseColor(node.Key("color")), node.Key("width").Positive()};
}

using Geometry = decltype(Shape::geometry);

// A circle is stored as an ellipse with two equal radii, so it has no geometry type of its own.
Geometry ParseCircle(const Node& node) {
    const float radius = node.Key("radius").Positive();
    return ShapeEllipse{ParseOptionalPoint(node.Key("center")), {radius, radius}};
}

Geometry ParseEllipse(const Node& node) {
    return ShapeEllipse{ParseOptionalPoint(node.Key("center")), ParseSize(node.Key("radii")),
                        node.Key("rotation").NumberOr(0.0f)};
}

Geometry ParseBox(const Node& node) {
    return ShapeBox{ParseOptionalPoint(node.Key("center")), ParseSize(node.Key("size")),
                    node.Key("radius").NonNegativeOr(0.0f), node.Key("rotation").NumberOr(0.0f)};
}

FillRule ParseFillRule(const Node& node) {
    if (!node.Present()) {
        return FillRule::NonZero;
    }
    if (node.Is("nonzero")) {
        return FillRule::NonZero;
    }
    if (node.Is("evenodd")) {
        return FillRule::EvenOdd;
    }
    // Fail never returns, so no value is needed after it.
    node.Fail("\"nonzero\" or \"evenodd\"");
}

Geometry ParsePolygon(const Node& node) {
    return ShapePolygon{ParsePoints(node.Key("points"), 3), ParseFillRule(node.Key("fillRule"))};
}

Geometry ParseStroke(const Node& node) {
    return ShapeStroke{ParsePoints(node.Key("points"), 2), node.Key("width").Positive(),
                       node.Key("closed").BoolOr(false)};
}

// One row per shape type. A key that the parser or ParseShape reads must be listed in `keys`,
// because CheckKeys refuses unlisted ones before the parser runs.
struct ShapeKind {
    std::string_view type;
    std::vector<std::string_view> keys;
    Geometry (*parse)(const Node&);
};

const ShapeKind ShapeKinds[] = {
    {"circle", {"type", "fill", "outline", "feather", "center", "radius"}, ParseCircle},
    {"ellipse", {"type", "fill", "outline", "feather", "center", "radii", "rotation"}, ParseEllipse},
    {"box", {"type", "fill", "outline", "feather", "center", "size", "radius", "rotation"}, ParseBox},
    {"polygon", {"type", "fill", "outline", "feather", "points", "fillRule"}, ParsePolygon},
    {"stroke", {"type", "fill", "outline", "feather", "points", "width", "closed"}, ParseStroke},
};

const ShapeKind& FindKind(const Node& type) {
    for (const ShapeKind& kind : ShapeKinds) {
        if (type.Is(kind.type)) {
            return kind;
        }
    }
    // The names are written out by hand, so a new row in ShapeKinds needs its name added here as
    // well.
    type.Fail("one of \"circle\", \"ellipse\", \"box\", \"polygon\", \"stroke\"");
}

Shape ParseShape(const Node& node) {
    node.Object("a shape object");
    const ShapeKind& kind = FindKind(node.Key("type"));
    // Done before parsing so that a misspelt key is reported as such: a circle with "raduis" is
    // told of the unknown key, not of a missing radius.
    node.CheckKeys(kind.keys, "a shape of type \"" + std::string(kind.type) + "\"");
    Shape shape{kind.parse(node), std::nullopt, std::nullopt, node.Key("feather").NonNegativeOr(0.0f)};
    if (node.Key("fill").Present()) {
        shape.fill = ParseColor(node.Key("fill"));
    }
    if (node.Key("outline").Present()) {
        shape.outline = ParseOutline(node.Key("outline"));
    }
    // Each of the two is optional on its own, but a shape with neither would have no colour to
    // paint with.
    if (!shape.fill && !shape.outline) {
        node.Fail("a fill or an outline");
    }
    return shape;
}

} // namespace

// Returns a pointer into `definitions`, or null if no name matches; it must not be used after that
// list changes or is destroyed.
const ShapeDefinition* ShapeDefinitionFile::Find(std::string_view name) const {
    const auto found =
        std::find_if(definitions.begin(), definitions.end(),
                     [name](const ShapeDefinition& definition) { return definition.name == name; });
    return found != definitions.end() ? &*found : nullptr;
}

ShapeDefinition ParseShapeDefinition(const nlohmann::json& json, std::string_view source,
                                     std::string_view name) {
    const Node node(&json, source, PointerStep(name));
    node.Object("a sprite object with size, pivot and shapes");
    node.CheckKeys({"size", "pivot", "shapes"}, "a sprite");

    ShapeDefinition definition{
        std::string(name), ParseSize(node.Key("size")), ParsePivot(node.Key("pivot")), {}};
    const Node shapes = node.Key("shapes");
    // Formatted into a buffer: GCC 12 sees a bogus overflow in the string concatenation that stood here.
    char expected[64];
    // The text takes 27 characters with the present limit, and even a 20-digit limit would fit in
    // the 64 bytes.
    std::snprintf(expected, sizeof expected, "an array of 1 to %zu shapes", MaxShapes);
    const size_t count = shapes.ArraySize(1, MaxShapes, expected);
    // Shapes keep their order in the array. The first bad one throws, so a sprite is returned
    // complete or not at all.
    for (size_t i = 0; i < count; ++i) {
        definition.shapes.push_back(ParseShape(shapes.Index(i)));
    }
    return definition;
}

ShapeDefinitionFile ParseShapeDefinitionFile(const nlohmann::json& root, std::string_view source) {
    Node(&root, source, "").Object("an object of named sprites");
    ShapeDefinitionFile file;
    // The JSON library keeps object keys unique and sorted, so definitions come out in name order,
    // not in the order of the file.
    for (const auto& [name, value] : root.items()) {
        // Says where a generated file comes from; no sprite is called that.
        if (name == "comment" && value.is_string()) {
            continue;
        }
        try {
            file.definitions.push_back(ParseShapeDefinition(value, source, name));
        } catch (const ShapeError& error) {
            // Only the message is kept, and the loop goes on to the next sprite. Callers have to
            // look at `errors`, since a file with bad sprites still returns normally.
            file.errors.emplace_back(error.what());
        }
    }
    return file;
}

// Failures to read and to parse both leave here as ShapeError, so callers need to catch just that
// type for them. The path also serves as the source name in messages.
ShapeDefinitionFile LoadShapeDefinitionFile(const std::string& path) {
    try {
        return ParseShapeDefinitionFile(ParseJson(ReadRegularFile(path, FileLimits::Data), path), path);
    } catch (const FileReadError& error) {
        throw ShapeError(path + ": " + error.what());
    } catch (const DataError& error) {
        throw ShapeError(error.what());
    }
}

} // namespace Engine
