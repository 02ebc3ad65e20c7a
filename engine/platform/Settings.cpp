#include "engine/platform/Settings.h"

#include "engine/core/DataError.h"
#include "engine/data/JsonFile.h"
#include "engine/platform/Log.h"

namespace Engine {

void Settings::Load(const std::filesystem::path& file) {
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
                values_[key] = value.dump();
            } else {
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

} // namespace Engine
