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
    // A value that does not read as the kind asked for is logged with its key, and the fallback is used.
    int GetInt(const std::string& key, int fallback) const;
    float GetFloat(const std::string& key, float fallback) const;
    bool GetBool(const std::string& key, bool fallback) const;
    void Set(const std::string& key, const std::string& value) { values_[key] = value; }
    // One run's change of a key the file has ("--setting KEY=VALUE"); an unknown key is refused, so
    // a misspelt name cannot pass silently.
    bool Override(const std::string& key, const std::string& value);

private:
    std::map<std::string, std::string> values_;
};

} // namespace Engine
