#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

// Malformed sprite data. The message reads "<file>: <JSON path>: expected <what>".
class ShapeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// All geometry is in the sprite's own units: origin at the pivot, x right, y up, angles in degrees
// counter-clockwise. A circle is an ellipse with equal radii.
struct ShapeEllipse {
    Vector2 center;
    Vector2 radii;
    float rotation = 0.0f;
};

struct ShapeBox {
    Vector2 center;
    Vector2 size;
    float cornerRadius = 0.0f;
    float rotation = 0.0f;
};

enum class FillRule { NonZero, EvenOdd };

struct ShapePolygon {
    std::vector<Vector2> points;
    FillRule fillRule = FillRule::NonZero;
};

// A polyline with round caps and joins.
struct ShapeStroke {
    std::vector<Vector2> points;
    float width = 0.0f;
    bool closed = false;
};

// Centred on the shape's edge, like a vector editor's stroke.
struct ShapeOutline {
    Color color;
    float width = 0.0f;
};

struct Shape {
    std::variant<ShapeEllipse, ShapeBox, ShapePolygon, ShapeStroke> geometry;
    std::optional<Color> fill;
    std::optional<ShapeOutline> outline;
    // Width of the soft band inside the edge, in sprite units; 0 keeps a crisp anti-aliased edge.
    // Polygon fills ignore it (their outline does not).
    float feather = 0.0f;
};

// One sprite: its size in world units, its pivot as a fraction of that size, and shapes back to front.
struct ShapeDefinition {
    std::string name;
    Vector2 size;
    Vector2 pivot{0.5f, 0.5f};
    std::vector<Shape> shapes;
};

// A file of named sprites. A malformed sprite is left out and its error kept, so one typo costs one sprite.
struct ShapeDefinitionFile {
    std::vector<ShapeDefinition> definitions;
    std::vector<std::string> errors;

    const ShapeDefinition* Find(std::string_view name) const;
};

// Throws ShapeError. `source` names the file in messages.
ShapeDefinition ParseShapeDefinition(const nlohmann::json& node, std::string_view source,
                                     std::string_view name);
// Throws ShapeError only when the root is not an object of sprites.
ShapeDefinitionFile ParseShapeDefinitionFile(const nlohmann::json& root, std::string_view source);
// Throws ShapeError when the file cannot be read or is not JSON.
ShapeDefinitionFile LoadShapeDefinitionFile(const std::string& path);

} // namespace Engine
