#include "engine/core/FieldCodec.h"

#include <cctype>

namespace Engine {

void FieldCodec<Vector2>::Read(Vector2& target, const nlohmann::json& value, FieldReader& reader) {
    if (value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number()) {
        target = {value[0].get<float>(), value[1].get<float>()};
        return;
    }
    if (value.is_object() && value.contains("x") && value.contains("y") && value["x"].is_number() &&
        value["y"].is_number()) {
        target = {value["x"].get<float>(), value["y"].get<float>()};
        return;
    }
    reader.Fail("expected [x, y]");
}

namespace {

bool ReadHexColor(const std::string& text, Color& color) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return false;
    }
    for (size_t i = 1; i < text.size(); ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) {
            return false;
        }
    }
    const auto channel = [&text](size_t at) {
        return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f;
    };
    color = {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
    return true;
}

} // namespace

void FieldCodec<Color>::Read(Color& target, const nlohmann::json& value, FieldReader& reader) {
    if (value.is_string() && ReadHexColor(value.get<std::string>(), target)) {
        return;
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        for (size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number()) {
                reader.Fail("expected [r, g, b, a] with channels from 0 to 1, or \"#RRGGBB(AA)\"");
            }
            channels[i] = value[i].get<float>();
        }
        target = {channels[0], channels[1], channels[2], channels[3]};
        return;
    }
    reader.Fail("expected [r, g, b, a] with channels from 0 to 1, or \"#RRGGBB(AA)\"");
}

} // namespace Engine
