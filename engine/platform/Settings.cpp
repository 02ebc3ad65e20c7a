/*
 * Keeps every setting as text in one map and converts it only when a getter asks for a kind. Load
 * turns JSON values into that text, and Override replaces it for a key already present. A value of
 * the wrong kind therefore goes unnoticed until it is read, and is logged again on each such read.
 */
#include "engine/platform/Settings.h"

#include "engine/core/DataError.h"
#include "engine/data/JsonFile.h"
#include "engine/platform/Log.h"
#include "engine/platform/Portable.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace Engine {

void Settings::Load(const std::filesystem::path& file) {
    // Cleared before reading, so a reload also drops whatever Set and Override put in.
    values_.clear();
    try {
        const nlohmann::json document = ReadJsonFile(file);
        if (!document.is_object()) {
            throw DataError(DisplayName(file), "", "expected an object of settings");
        }
        for (const auto& [key, value] : document.items()) {
            if (value.is_string()) {
                values_[key] = value.get<std::string>();
            } else if (value.is_primitive() && !value.is_null()) {
                // The JSON spelling is kept: the number 12 becomes "12" and the boolean true
                // becomes "true", which are forms the getters parse.
                values_[key] = value.dump();
            } else {
                // Nulls, arrays and objects are skipped one by one; the other keys still load.
                Log::Warning(DisplayName(file) + ": /" + key + ": expected a text, a number or a boolean");
            }
        }
    } catch (const DataError& error) {
        Log::Error(error.what());
    }
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) const {
    auto found = values_.find(key);
    return found == values_.end() ? fallback : found->second;
}

namespace {

template <class V> std::optional<V> ReadNumber(const std::string& text) {
    V value{};
    const auto [end, error] = Portable::FromChars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text: "12px" stops at the p and is refused, as is "3.5"
    // when an int is asked for.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

void WarnBad(const std::string& key, const std::string& value, const char* kind) {
    Log::Warning("settings: \"" + key + "\" = \"" + value + "\" is not " + kind + "; using the default");
}

} // namespace

int Settings::GetInt(const std::string& key, int fallback) const {
    auto found = values_.find(key);
    if (found == values_.end()) {
        // A missing key is ordinary and gives the fallback without a warning; only a present but
        // unreadable value is logged.
        return fallback;
    }
    const std::optional<int> value = ReadNumber<int>(found->second);
    if (!value) {
        WarnBad(key, found->second, "a whole number");
    }
    return value.value_or(fallback);
}

float Settings::GetFloat(const std::string& key, float fallback) const {
    auto found = values_.find(key);
    if (found == values_.end()) {
        return fallback;
    }
    const std::optional<float> value = ReadNumber<float>(found->second);
    // Parsing alone is not enough here, since a float can also hold infinity or NaN, which would
    // spread through later arithmetic.
    if (!value || !std::isfinite(*value)) {
        WarnBad(key, found->second, "a number");
        return fallback;
    }
    return *value;
}

bool Settings::GetBool(const std::string& key, bool fallback) const {
    auto found = values_.find(key);
    if (found == values_.end()) {
        return fallback;
    }
    // The match is exact, so "True" or "yes" falls through to the warning. A JSON number 1 was
    // stored as "1" and reads as true.
    if (found->second == "true" || found->second == "1") {
        return true;
    }
    if (found->second == "false" || found->second == "0") {
        return false;
    }
    WarnBad(key, found->second, "true or false");
    return fallback;
}

bool Settings::Override(const std::string& key, const std::string& value) {
    auto found = values_.find(key);
    if (found == values_.end()) {
        Log::Error("settings: no key \"" + key + "\" to override");
        return false;
    }
    // The new text is not checked against any kind here; a bad one shows up at the getter.
    found->second = value;
    return true;
}

} // namespace Engine
