#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace Engine {

// String settings kept as one JSON object in prefs.json; saving never leaves the folder without a complete
// copy.
class PreferenceStore {
public:
    // Loads prefs.json from the folder, falling back to its backup.
    explicit PreferenceStore(std::filesystem::path folder);

    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    // Flushes to permanent storage; false (with a logged reason) when the new file could not be put in place.
    bool Save();
    const std::filesystem::path& Folder() const { return folder; }

private:
    void Load();

    std::filesystem::path folder;
    std::map<std::string, std::string> values;
};

} // namespace Engine
