/*
 * Reads JSON into vector and colour fields and words the range errors of number fields. Both
 * codecs here pass their numbers through ReadFiniteFloat, so the finite check stays in the float
 * codec. A vector's range is checked later, when ReadField calls FieldLimits; a colour has no such
 * limits, so its 0 to 1 check is made here.
 */
#include "engine/core/FieldCodec.h"

#include <cctype>
#include <cmath>
#include <sstream>

namespace Engine {

namespace {

// Whole bounds in full: a message quoting "2.14748e+09" names a number the integer reader itself refuses.
std::string Bound(double value) {
    std::ostringstream text;
    // The 1e15 limit also keeps infinity and values too large for long long away from the cast.
    // 1e6 comes out as 1000000, where the stream alone would write 1e+06.
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        text << static_cast<long long>(value);
    } else {
        text << value;
    }
    return text.str();
}

} // namespace

std::string DescribeRange(const FieldRange& range) {
    return Bound(range.min) + " to " + Bound(range.max);
}

void CheckInRange(double number, const FieldRange& range, FieldReader& reader) {
    // Both bounds are accepted. NaN compares false with either bound, so only isfinite catches it.
    if (!std::isfinite(number) || number < range.min || number > range.max) {
        std::ostringstream found;
        found << number;
        reader.Fail("expected a number from " + DescribeRange(range) + ", found " + found.str());
    }
}

float ReadFiniteFloat(const nlohmann::json& value, FieldReader& reader) {
    float number = 0.0f;
    FieldCodec<float>::Read(number, value, reader);
    return number;
}

void FieldCodec<Vector2>::Read(Vector2& target, const nlohmann::json& value, FieldReader& reader) {
    if (value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number()) {
        target = {ReadFiniteFloat(value[0], reader), ReadFiniteFloat(value[1], reader)};
        return;
    }
    // contains comes first because [] on a const JSON object requires the key to exist. Further
    // keys are ignored.
    if (value.is_object() && value.contains("x") && value.contains("y") && value["x"].is_number() &&
        value["y"].is_number()) {
        target = {ReadFiniteFloat(value["x"], reader), ReadFiniteFloat(value["y"], reader)};
        return;
    }
    reader.Fail("expected [x, y]");
}

namespace {

bool ReadHexColor(const std::string& text, Color& color) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return false;
    }
    // Checked before std::stoi, which would accept a sign or a space and throw on other text.
    for (size_t i = 1; i < text.size(); ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) {
            return false;
        }
    }
    const auto channel = [&text](size_t at) {
        return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f;
    };
    // "#FF8000" gives 1, 128/255 (about 0.502), 0 and alpha 1.
    color = {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
    return true;
}

} // namespace

void FieldCodec<Color>::Read(Color& target, const nlohmann::json& value, FieldReader& reader) {
    // A malformed string leaves target untouched and falls through to the last Fail.
    if (value.is_string() && ReadHexColor(value.get<std::string>(), target)) {
        return;
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        // With three elements, alpha keeps this 1.
        float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        for (size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number()) {
                reader.Fail("expected [r, g, b, a] with channels from 0 to 1, or \"#RRGGBB(AA)\"");
            }
            channels[i] = ReadFiniteFloat(value[i], reader);
            if (channels[i] < 0.0f || channels[i] > 1.0f) {
                FieldPath channel(reader, i);
                reader.Fail("expected a colour channel from 0 to 1");
            }
        }
        target = {channels[0], channels[1], channels[2], channels[3]};
        return;
    }
    reader.Fail("expected [r, g, b, a] with channels from 0 to 1, or \"#RRGGBB(AA)\"");
}

} // namespace Engine
