#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace Engine {

class Component;

// Sets one registered field of a live component from a JSON value, as scene data would: a command
// line's "--set Name=Value" or a test. A value of the wrong kind or an unknown field is logged with
// where it came from and changes nothing. References to objects cannot be set this way.
bool OverrideField(Component& component, const std::string& field, const nlohmann::json& value,
                   const std::string& source);

// "3", "true" and "1.5" read as JSON; anything else is taken as a text.
nlohmann::json ParseLooseValue(const std::string& text);

} // namespace Engine
