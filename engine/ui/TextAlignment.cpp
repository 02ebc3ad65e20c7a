/*
 * Turns an alignment into the share of free space that goes before a text, and reads an alignment
 * from its name in scene data. Both rest on the enumerators running row by row, three to a row,
 * and on Names listing them in that same order.
 */
#include "engine/ui/TextAlignment.h"

#include <array>

namespace Engine {

namespace {

constexpr std::array<const char*, 9> Names = {"upperLeft",  "upperCenter",  "upperRight",
                                              "middleLeft", "middleCenter", "middleRight",
                                              "lowerLeft",  "lowerCenter",  "lowerRight"};

} // namespace

float HorizontalFraction(TextAlignment alignment) {
    return static_cast<float>(static_cast<int>(alignment) % 3) * 0.5f;
}

// MiddleRight is 5: 5 / 3 = 1 gives 0.5 here, and 5 % 3 = 2 gives 1 in HorizontalFraction.
float VerticalFraction(TextAlignment alignment) {
    return static_cast<float>(static_cast<int>(alignment) / 3) * 0.5f;
}

void FieldCodec<TextAlignment>::Read(TextAlignment& target, const nlohmann::json& value,
                                     FieldReader& reader) {
    if (value.is_string()) {
        for (size_t i = 0; i < Names.size(); ++i) {
            if (value.get<std::string>() == Names[i]) {
                target = static_cast<TextAlignment>(i);
                return;
            }
        }
    }
    reader.Fail("expected an alignment: upperLeft, upperCenter, upperRight, middleLeft, middleCenter, "
                "middleRight, lowerLeft, lowerCenter or lowerRight");
}

} // namespace Engine
