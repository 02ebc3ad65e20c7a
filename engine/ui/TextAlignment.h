#pragma once

#include "engine/core/FieldCodec.h"

namespace Engine {

// Where a text sits in its rectangle. Scene data names it in words: "upperLeft" ... "lowerRight".
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0 at the left edge, 0.5 centred, 1 at the right edge.
float HorizontalFraction(TextAlignment alignment);
// 0 at the top edge, 0.5 centred, 1 at the bottom edge.
float VerticalFraction(TextAlignment alignment);

template <> struct FieldCodec<TextAlignment> {
    static void Read(TextAlignment& target, const nlohmann::json& value, FieldReader& reader);
    static TextAlignment Copy(TextAlignment value, const CloneMap&) { return value; }
};

} // namespace Engine
