#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace Engine {

// Settings of the build (cipher settings, addresses), read from assets/settings.json:
// one JSON object of names to texts, numbers or booleans.
class Settings {
public:
    // A missing or broken file is logged and leaves the settings empty.
    void Load(const std::filesystem::path& file);
    bool Has(const std::string& key) const { return values_.contains(key); }
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void Set(const std::string& key, const std::string& value) { values_[key] = value; }

private:
    std::map<std::string, std::string> values_;
};

} // namespace Engine
