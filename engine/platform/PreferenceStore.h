#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// String settings kept as one JSON object in prefs.json; saving never leaves the folder without a complete
// copy, and two games saving into one folder take turns under a lock instead of overwriting each other.
class PreferenceStore {
public:
    enum class Access { ReadWrite, ReadOnly };

    // Loads prefs.json from the folder, falling back to its backup. A read-only store touches no file,
    // not even an unreadable one.
    explicit PreferenceStore(std::filesystem::path folder, Access access = Access::ReadWrite);

    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    std::vector<std::string> Keys() const;
    // Flushes to permanent storage; false (with a logged reason) when the new file could not be put in place.
    // Keys this store did not change keep what another game saved into the folder since.
    bool Save();
    const std::filesystem::path& Folder() const { return folder; }
    bool ReadOnly() const { return access == Access::ReadOnly; }
    // The value the backup file holds under the key: the state before the last save.
    std::optional<std::string> BackupString(const std::string& key) const;

    // The key-value pairs of a preference file's text; throws on text that is not such a file. The file name
    // is for messages.
    static std::map<std::string, std::string> ParseFile(const std::string& text, const std::string& fileName);

    // Tests stop a save at each of its steps (as a kill would) through this; it names the step.
    static void SetStepHook(std::function<void(const char* step)> hook);

private:
    void Load();
    bool WriteLocked();

    std::filesystem::path folder;
    Access access;
    std::map<std::string, std::string> values;
    // What the folder held when this store last read or wrote it: the base of the merge on save.
    std::map<std::string, std::string> base;
};

} // namespace Engine
