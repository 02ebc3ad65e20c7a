/*
 * Reads a padding from JSON in either of its two forms, a single number or a list of four.
 */
#include "engine/ui/UiPadding.h"

#include <algorithm>

namespace Engine {

void FieldCodec<UiPadding>::Read(UiPadding& target, const nlohmann::json& value, FieldReader& reader) {
    // 8 becomes {8, 8, 8, 8}.
    if (value.is_number()) {
        const float all = value.get<float>();
        target = {all, all, all, all};
        return;
    }
    // The array test comes first because a JSON object with four members also has size 4. [8, 8,
    // 4, 2] passes as left 8, right 8, top 4, bottom 2; [8, 8, 4] does not.
    const bool fourNumbers =
        value.is_array() && value.size() == 4 &&
        std::all_of(value.begin(), value.end(), [](const nlohmann::json& v) { return v.is_number(); });
    if (!fourNumbers) {
        reader.Fail("expected a number or [left, right, top, bottom]");
    }
    target = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), value[3].get<float>()};
}

} // namespace Engine
