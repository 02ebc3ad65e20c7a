/*
 * Holds string preferences in memory and shares them through prefs.json with other processes using
 * the same folder. Loading reads that file, or its backup when the main one is missing or
 * unreadable, and remembers the result as base. Setters and deletions touch memory only, until
 * Save takes the folder lock, merges with what the disk holds now and writes the result. The new
 * text goes to a temporary file that is synced and then renamed into place, so a kill midway
 * leaves a complete main file or backup to load.
 */
#include "engine/platform/PreferenceStore.h"

#include "engine/data/JsonFile.h"
#include "engine/platform/BrowserStorage.h"
#include "engine/platform/Log.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, std::string>;

// Missing is kept apart from Unreadable so that a first start, with no files at all, passes
// without an error.
enum class LoadResult { Missing, Loaded, Unreadable };

// Small writes give a kill many places to land in tests, and cost nothing for files of this size.
constexpr std::size_t WriteChunk = 4096;
// Another game saving holds the lock for milliseconds; waiting longer would stall a frame.
constexpr int LockAttempts = 50;
// With 50 attempts, a blocked save gives up after roughly 100 ms.
constexpr auto LockRetryDelay = std::chrono::milliseconds(2);

std::function<void(const char*)>& StepHook() {
    static std::function<void(const char*)> hook;
    return hook;
}

// Each name is announced just before its action, so a hook that stops the process there leaves the
// folder as it was ahead of that action.
void Step(const char* name) {
    if (StepHook()) {
        StepHook()(name);
    }
}

// An empty suffix gives the main file. Everything shares one folder, which the renames rely on,
// since rename cannot cross file systems.
fs::path PathOf(const fs::path& folder, const char* suffix) {
    return folder / (std::string("prefs.json") + suffix);
}

std::string ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), {});
    // A failed open also ends up as an empty text, so it is told apart here and thrown instead of
    // being taken for an empty file.
    if (!in.is_open() || in.bad()) {
        throw std::runtime_error("cannot read the file");
    }
    return text;
}

Values Parse(const std::string& text, const fs::path& file) {
    const nlohmann::json document = ParseJson(text, file.string());
    // A wrong top level fails the whole file, while a single value that is not a string only costs
    // that entry.
    if (!document.is_object()) {
        throw std::runtime_error(std::string("expected a JSON object at the top, found ") +
                                 document.type_name());
    }
    Values parsed;
    for (const auto& [key, value] : document.items()) {
        if (value.is_string()) {
            parsed.emplace(key, value.get<std::string>());
        } else {
            Log::Warning(file.string() + ": skipping \"" + key + "\", expected a string, found " +
                         value.type_name());
        }
    }
    return parsed;
}

// An unreadable file is kept under a new name, so the player's data is never silently overwritten.
void MoveAside(const fs::path& file) {
    // Takes the first free number: if .corrupt-1 exists, the file becomes .corrupt-2, so earlier
    // copies survive.
    for (int n = 1;; ++n) {
        fs::path target = file;
        target += ".corrupt-" + std::to_string(n);
        std::error_code error;
        if (fs::exists(target, error)) {
            continue;
        }
        fs::rename(file, target, error);
        if (error) {
            Log::Error("cannot move " + file.string() + " aside: " + error.message());
        } else {
            Log::Warning("kept the unreadable " + file.string() + " as " + target.string());
        }
        return;
    }
}

// `values` is assigned only after reading and parsing have both succeeded, so on any other result
// the caller's map is unchanged. Callers that must not rename files pass keepAside as false.
LoadResult LoadFile(const fs::path& file, Values& values, bool keepAside) {
    std::error_code error;
    if (!fs::exists(file, error)) {
        return LoadResult::Missing;
    }
    try {
        values = Parse(ReadWhole(file), file);
        return LoadResult::Loaded;
    } catch (const std::exception& problem) {
        Log::Warning(file.string() + " is unreadable: " + problem.what());
        if (keepAside) {
            MoveAside(file);
        }
        return LoadResult::Unreadable;
    }
}

std::string Serialize(const Values& values) {
    const nlohmann::json document = values;
    // Replacing invalid UTF-8 keeps one stray byte from making every later save fail.
    return document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// write may take fewer bytes than offered, so the loop goes on from what was accepted. A text of
// 10000 bytes goes out as 4096, 4096 and 1808 if each call takes all it is given. A count of 0 is
// a failure, or the loop could spin forever.
bool WriteAll(int descriptor, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        Step("write");
        const ssize_t count =
            ::write(descriptor, text.data() + done, std::min(WriteChunk, text.size() - done));
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(count);
    }
    return true;
}

bool WriteDurably(const fs::path& file, const std::string& text) {
    Step("create temporary");
    // O_EXCL makes the open fail if the name already exists, so no other file is ever written
    // over.
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        Log::Error("cannot create " + file.string() + ": " + std::strerror(errno));
        return false;
    }
    // The data has to reach the disk before the file is renamed, or a power cut could leave the
    // final name on incomplete contents. The error is saved at once because the close below may
    // overwrite errno.
    const bool written = WriteAll(descriptor, text) && (Step("sync temporary"), ::fsync(descriptor) == 0);
    const int writeError = errno;
    Step("close temporary");
    // close stands first in the condition so that it runs even after a failed write and the
    // descriptor is not leaked.
    if (::close(descriptor) != 0 || !written) {
        Log::Error("cannot write " + file.string() + ": " + std::strerror(written ? errno : writeError));
        ::unlink(file.c_str());
        return false;
    }
    return true;
}

// Makes the renames themselves survive a power cut.
void SyncFolder(const fs::path& folder) {
    Step("sync folder");
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Only a warning: the renames are already done by now, so the save still counts.
    if (descriptor < 0 || ::fsync(descriptor) != 0) {
        Log::Warning("cannot sync the folder " + folder.string() + ": " + std::strerror(errno));
    }
    if (descriptor >= 0) {
        ::close(descriptor);
    }
}

// Temporary files of a save that was killed; only the holder of the lock may remove them.
void RemoveStaleTemporaries(const fs::path& folder) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        // The prefix matches temporaries of any process, but not the backup, the lock or the files
        // moved aside.
        if (entry.path().filename().string().starts_with("prefs.json.tmp")) {
            fs::remove(entry.path(), error);
        }
    }
}

// Unique within the folder: the process id and a count, so no two saves ever share a temporary file.
fs::path TemporaryName(const fs::path& folder) {
    static unsigned count = 0;
    return PathOf(folder, (".tmp." + std::to_string(::getpid()) + "." + std::to_string(++count)).c_str());
}

// The lock of the folder, held for one save; an advisory lock the kernel lets go of when the holder dies.
class FolderLock {
public:
    explicit FolderLock(const fs::path& folder) {
        Step("lock");
        const fs::path file = PathOf(folder, ".lock");
        descriptor_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (descriptor_ < 0) {
            problem_ = "cannot open the lock " + file.string() + ": " + std::strerror(errno);
            return;
        }
        for (int attempt = 0; attempt < LockAttempts; ++attempt) {
            // LOCK_NB makes a busy lock return at once, which keeps the wait bounded by the retry
            // loop.
            if (::flock(descriptor_, LOCK_EX | LOCK_NB) == 0) {
                held_ = true;
                return;
            }
            std::this_thread::sleep_for(LockRetryDelay);
        }
        problem_ = "another game is saving into " + folder.string();
    }
    // A copy would close the same descriptor a second time and let go of the lock early.
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    // Closing the descriptor releases the lock. The lock file itself stays, since removing it
    // could let two processes lock different files under the same name.
    ~FolderLock() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }
    bool Held() const { return held_; }
    const std::string& Problem() const { return problem_; }

private:
    int descriptor_ = -1;
    bool held_ = false;
    std::string problem_;
};

// Three-way merge: what this store changed since it last read the folder wins; every other key takes
// what the folder holds now, which another game may have saved meanwhile.
Values Merge(const Values& ours, const Values& base, const Values& theirs) {
    // With base {a:1, b:1}, ours {a:2, b:1} and theirs {a:3, b:5, c:7}, the result is {a:2, b:5,
    // c:7}: only a was changed here.
    Values merged = theirs;
    for (const auto& [key, value] : ours) {
        const auto before = base.find(key);
        // The last test puts back a key that is gone from the folder, even if this store never
        // changed it.
        if (before == base.end() || before->second != value || !theirs.contains(key)) {
            merged[key] = value;
        }
    }
    for (const auto& [key, value] : base) {
        // In base but not in ours means the key was deleted here, so it must not return from the
        // disk.
        if (!ours.contains(key)) {
            merged.erase(key);
        }
    }
    return merged;
}

} // namespace

PreferenceStore::PreferenceStore(std::filesystem::path storeFolder, Access storeAccess)
    : folder(std::move(storeFolder)), access(storeAccess) {
    Load();
}

// Uses the same rules as a stored file, but a bad text reaches the caller as an exception instead
// of a logged warning.
std::map<std::string, std::string> PreferenceStore::ParseFile(const std::string& text,
                                                              const std::string& fileName) {
    return Parse(text, fileName);
}

void PreferenceStore::SetStepHook(std::function<void(const char*)> hook) {
    StepHook() = std::move(hook);
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
    const auto found = values.find(key);
    return found == values.end() ? fallback : found->second;
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    values[key] = value;
}

bool PreferenceStore::HasKey(const std::string& key) const {
    return values.contains(key);
}

void PreferenceStore::DeleteKey(const std::string& key) {
    values.erase(key);
}

std::vector<std::string> PreferenceStore::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : values) {
        keys.push_back(key);
    }
    return keys;
}

// Reads the disk on each call. A missing or unreadable backup and an absent key all give nullopt,
// and the file is left where it is.
std::optional<std::string> PreferenceStore::BackupString(const std::string& key) const {
    Values backup;
    if (LoadFile(PathOf(folder, ".bak"), backup, false) != LoadResult::Loaded) {
        return std::nullopt;
    }
    const auto found = backup.find(key);
    return found == backup.end() ? std::nullopt : std::optional<std::string>(found->second);
}

bool PreferenceStore::Save() {
    if (ReadOnly()) {
        Log::Error("the preferences in " + folder.string() + " are open read-only; nothing was saved");
        return false;
    }
    // Held until the function returns. Reading, merging and writing must all happen under it, or
    // another process's save in between would be lost.
    const FolderLock lock(folder);
    if (!lock.Held()) {
        Log::Error("cannot save the preferences: " + lock.Problem());
        return false;
    }
    RemoveStaleTemporaries(folder);
    Values onDisk;
    if (LoadFile(PathOf(folder, ""), onDisk, false) == LoadResult::Loaded) {
        values = Merge(values, base, onDisk);
    }
    if (!WriteLocked()) {
        return false;
    }
    // base moves on only after a successful write; after a failure the next Save still sees this
    // store's changes as unsaved.
    base = values;
    Step("unlock");
    return true;
}

// The caller must hold the folder lock. The new text is complete on disk before the current file
// is touched, so a failure to write it leaves both existing files as they were.
bool PreferenceStore::WriteLocked() {
    const fs::path current = PathOf(folder, "");
    const fs::path backup = PathOf(folder, ".bak");
    const fs::path temporary = TemporaryName(folder);
    if (!WriteDurably(temporary, Serialize(values))) {
        return false;
    }
    // Between these two renames only the backup exists, and loading falls back to it.
    Step("keep backup");
    // ENOENT is the first save, when there is no current file to keep.
    if (::rename(current.c_str(), backup.c_str()) != 0 && errno != ENOENT) {
        Log::Error("cannot keep " + current.string() + " as " + backup.string() + ": " +
                   std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    Step("put in place");
    if (::rename(temporary.c_str(), current.c_str()) != 0) {
        Log::Error("cannot replace " + current.string() + ": " + std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(folder);
    BrowserStorage::AfterSave(folder);
    return true;
}

void PreferenceStore::Load() {
    // A read-only store must not rename anything, not even an unreadable file.
    const bool keepAside = !ReadOnly();
    const LoadResult main = LoadFile(PathOf(folder, ""), values, keepAside);
    if (main != LoadResult::Loaded) {
        const fs::path backup = PathOf(folder, ".bak");
        const LoadResult fallback = LoadFile(backup, values, keepAside);
        if (fallback == LoadResult::Loaded) {
            Log::Warning("preferences restored from " + backup.string());
        } else if (main == LoadResult::Unreadable || fallback == LoadResult::Unreadable) {
            Log::Error("no readable preferences in " + folder.string() + ", starting with defaults");
        }
    }
    // Starting equal to values means nothing counts as changed yet, so the next merge prefers the
    // folder's contents for keys left alone here.
    base = values;
}

} // namespace Engine
