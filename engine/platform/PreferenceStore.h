#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// String settings kept as one JSON object in prefs.json; saving never leaves the folder without a complete
// copy, and two games saving into one folder take turns under a lock instead of overwriting each other.
// The values live on the game's thread; the files are written by one writer of the store's own (a thread
// on the desktop, the game's thread in a browser without threads), one save at a time and in order.
class PreferenceStore {
public:
    enum class Access { ReadWrite, ReadOnly };

    // Loads prefs.json from the folder, falling back to its backup. A read-only store touches no file,
    // not even an unreadable one.
    explicit PreferenceStore(std::filesystem::path folder, Access access = Access::ReadWrite);
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;
    // Waits a bounded time for a save still on its way (see Finish).
    ~PreferenceStore();

    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    std::vector<std::string> Keys() const;
    // Flushes to permanent storage and waits for it; false (with a logged reason) when the new file could not
    // be put in place. Keys this store did not change keep what another game saved into the folder since.
    // For tools and tests: a game frame calls SaveInBackground.
    bool Save();
    // Hands the values as they are now to the writer and returns at once. Saves asked for in a row are
    // written as one (the newest); one that fails (another game holds the lock, a full disk) is tried again
    // until it is written or a newer one takes its place.
    void SaveInBackground();
    // Waits at most `limit` for every save asked for to be on disk; true when it is.
    bool Flush(std::chrono::milliseconds limit);
    // Flush, then the writer stops: a save not written by then is given up, never written later. True when
    // everything asked for is on disk. A later save starts the writer again.
    bool Finish(std::chrono::milliseconds limit);
    // Why the last save that failed did, for the message at exit.
    std::string LastProblem() const;
    // Once a frame: the writer's log lines reach the log, and (without threads) a failed save is retried.
    // Allocates nothing when there is nothing to tell.
    void Poll();

    // Lends the store out (a replay plays someone else's fight through the game): from Hold on nothing is
    // written, and Release puts every value back as it stood at Hold.
    void Hold();
    void Release();
    bool Held() const { return held.has_value(); }

    const std::filesystem::path& Folder() const { return folder; }
    bool ReadOnly() const { return access == Access::ReadOnly; }
    // The value the backup file holds under the key: the state before the last save.
    std::optional<std::string> BackupString(const std::string& key) const;

    // The key-value pairs of a preference file's text; throws on text that is not such a file. The file name
    // is for messages.
    static std::map<std::string, std::string> ParseFile(const std::string& text, const std::string& fileName);

    // Tests stop a save at each of its steps (as a kill would) through this; it names the step. It is called
    // on the writer's thread.
    static void SetStepHook(std::function<void(const char* step)> hook);

    class Writer;

private:
    void Load();
    // Takes in what the writer last put on disk: the base of the next merge, and keys another game saved.
    void Absorb();
    uint64_t Queue(bool keepTrying);

    std::filesystem::path folder;
    Access access;
    std::map<std::string, std::string> values;
    std::optional<std::map<std::string, std::string>> held;
    // What the folder held when this store last read or wrote it: the base of the merge on save.
    std::map<std::string, std::string> base;
    std::unique_ptr<Writer> writer;
};

} // namespace Engine
