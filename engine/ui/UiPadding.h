#pragma once

#include "engine/core/FieldCodec.h"

namespace Engine {

// Space kept free inside a rectangle's edges, in UI units. Scene data gives one number for all
// four edges or [left, right, top, bottom].
struct UiPadding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

template <> struct FieldCodec<UiPadding> {
    static void Read(UiPadding& target, const nlohmann::json& value, FieldReader& reader);
    static UiPadding Copy(const UiPadding& value, const CloneMap&) { return value; }
};

} // namespace Engine
