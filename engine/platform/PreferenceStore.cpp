#include "engine/platform/PreferenceStore.h"

#include "engine/data/JsonFile.h"
#include "engine/platform/BrowserStorage.h"
#include "engine/platform/FileRead.h"
#include "engine/platform/Log.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>

// The browser build has no threads unless it was made with them; there the writer runs on the game's thread.
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
#define RB_SAVES_ON_A_THREAD 1
#else
#define RB_SAVES_ON_A_THREAD 0
#endif

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, std::string>;
using Clock = std::chrono::steady_clock;

// Missing is kept apart from Unreadable so that a first start, with no files at all, passes
// without an error.
enum class LoadResult { Missing, Loaded, Unreadable };

// Small writes give a kill many places to land in tests, and cost nothing for files of this size.
constexpr std::size_t WriteChunk = 4096;
// Another game saving holds the lock for milliseconds; one attempt waits this long before the writer
// steps back and tries again later.
constexpr int LockAttempts = 50;
constexpr auto LockRetryDelay = std::chrono::milliseconds(2);
// Between attempts at a save that failed: often enough to slip in between another game's saves, rarely
// enough to cost nothing while a disk stays full.
constexpr auto SaveRetryDelay = std::chrono::milliseconds(20);
// A store that goes away with a save still on its way waits this long for it.
constexpr auto ClosingWait = std::chrono::milliseconds(2000);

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

// The log belongs to the game's thread: the writer's lines wait here until the store hands them over.
thread_local std::vector<LogLine>* writerNotes = nullptr;

void Note(LogLevel level, const std::string& text) {
    if (writerNotes) {
        writerNotes->push_back({level, text});
    } else {
        Log::Write(level, text);
    }
}

// An empty suffix gives the main file. Everything shares one folder, which the renames rely on,
// since rename cannot cross file systems.
fs::path PathOf(const fs::path& folder, const char* suffix) {
    return folder / (std::string("prefs.json") + suffix);
}

// The file a name stands for, following links to their end (a dangling one too): a save replaces the file
// the player linked to, never the link.
fs::path Resolved(const fs::path& file) {
    fs::path current = file;
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(current, error)) {
            return current;
        }
        const fs::path target = fs::read_symlink(current, error);
        if (error) {
            return current;
        }
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return current;
}

// Where the slot's files are: the folder's own, or beside the file prefs.json links to.
struct SlotFiles {
    fs::path current;
    fs::path backup;
    // Where the temporary files of a save go: beside `current`, so the last rename stays in one file system.
    fs::path folder;
};

SlotFiles FilesOf(const fs::path& folder) {
    const fs::path link = PathOf(folder, "");
    const fs::path current = Resolved(link);
    // Only a link to a file (or to where one will be) is followed: one to a device or a folder is itself the
    // unreadable slot, to be moved aside, never the thing it points at.
    std::error_code error;
    const fs::file_status target = fs::status(current, error);
    if (current == link || (fs::exists(target) && !fs::is_regular_file(target))) {
        return {link, Resolved(PathOf(folder, ".bak")), folder};
    }
    fs::path backup = current;
    backup += ".bak";
    return {current, backup, current.parent_path()};
}

std::string ReadWhole(const fs::path& file) {
    return ReadRegularFile(file, FileLimits::Preferences);
}

Values Parse(const std::string& text, const fs::path& file) {
    const nlohmann::json document = ParseJson(text, file.string());
    if (!document.is_object()) {
        throw std::runtime_error(std::string("expected a JSON object at the top, found ") +
                                 document.type_name());
    }
    Values parsed;
    for (const auto& [key, value] : document.items()) {
        if (value.is_string()) {
            parsed.emplace(key, value.get<std::string>());
        } else {
            Note(LogLevel::Warning,
                 file.string() + ": skipping \"" + key + "\", expected a string, found " + value.type_name());
        }
    }
    return parsed;
}

// An unreadable file is kept under a new name, so the player's data is never silently overwritten.
void MoveAside(const fs::path& file) {
    for (int n = 1;; ++n) {
        fs::path target = file;
        target += ".corrupt-" + std::to_string(n);
        std::error_code error;
        if (fs::exists(fs::symlink_status(target, error))) {
            continue;
        }
        fs::rename(file, target, error);
        if (error) {
            Note(LogLevel::Error, "cannot move " + file.string() + " aside: " + error.message());
        } else {
            Note(LogLevel::Warning, "kept the unreadable " + file.string() + " as " + target.string());
        }
        return;
    }
}

LoadResult LoadFile(const fs::path& file, Values& values, bool keepAside) {
    std::error_code error;
    if (!fs::exists(file, error)) {
        return LoadResult::Missing;
    }
    try {
        values = Parse(ReadWhole(file), file);
        return LoadResult::Loaded;
    } catch (const std::exception& problem) {
        Note(LogLevel::Warning, file.string() + " is unreadable: " + problem.what());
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
            if (count == 0) {
                errno = ENOSPC;
            }
            return false;
        }
        done += static_cast<std::size_t>(count);
    }
    return true;
}

// Nothing when the file is whole on disk, else why not.
std::optional<std::string> WriteDurably(const fs::path& file, const std::string& text) {
    Step("create temporary");
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        return "cannot create " + file.string() + ": " + std::strerror(errno);
    }
    const bool written = WriteAll(descriptor, text) && (Step("sync temporary"), ::fsync(descriptor) == 0);
    const int writeError = errno;
    Step("close temporary");
    if (::close(descriptor) != 0 || !written) {
        const std::string problem =
            "cannot write " + file.string() + ": " + std::strerror(written ? errno : writeError);
        ::unlink(file.c_str());
        return problem;
    }
    return std::nullopt;
}

// Makes the renames themselves survive a power cut.
void SyncFolder(const fs::path& folder) {
    Step("sync folder");
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0 || ::fsync(descriptor) != 0) {
        Note(LogLevel::Warning, "cannot sync the folder " + folder.string() + ": " + std::strerror(errno));
    }
    if (descriptor >= 0) {
        ::close(descriptor);
    }
}

std::string TemporaryPrefix(const SlotFiles& files) {
    return files.current.filename().string() + ".tmp";
}

// Temporary files of a save that was killed; only the holder of the lock may remove them.
void RemoveStaleTemporaries(const SlotFiles& files) {
    std::error_code error;
    const std::string prefix = TemporaryPrefix(files);
    for (const fs::directory_entry& entry : fs::directory_iterator(files.folder, error)) {
        if (entry.path().filename().string().starts_with(prefix)) {
            fs::remove(entry.path(), error);
        }
    }
}

// Unique within the folder: the process id and a count, so no two saves ever share a temporary file.
fs::path TemporaryName(const SlotFiles& files) {
    static std::atomic<unsigned> count = 0;
    return files.folder /
           (TemporaryPrefix(files) + "." + std::to_string(::getpid()) + "." + std::to_string(++count));
}

// The lock of the folder, held for one save; an advisory lock the kernel lets go of when the holder dies.
class FolderLock {
public:
    FolderLock(const fs::path& folder, const std::atomic<bool>& giveUp) {
        Step("lock");
        const fs::path file = PathOf(folder, ".lock");
        descriptor_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (descriptor_ < 0) {
            problem_ = "cannot open the lock " + file.string() + ": " + std::strerror(errno);
            return;
        }
        for (int attempt = 0; attempt < LockAttempts && !giveUp; ++attempt) {
            if (::flock(descriptor_, LOCK_EX | LOCK_NB) == 0) {
                held_ = true;
                return;
            }
            std::this_thread::sleep_for(LockRetryDelay);
        }
        problem_ = "another game is saving into " + folder.string();
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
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

bool IsRegularOrMissing(const fs::path& file) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(file, error);
    return !fs::exists(status) || fs::is_regular_file(status);
}

// The current file becomes the backup. A backup that is no file (a folder of that name) is moved aside
// like an unreadable one; if the current file still cannot be kept the save goes on without a backup,
// since the last rename alone never leaves the folder without a whole copy.
void KeepBackup(const SlotFiles& files) {
    Step("keep backup");
    if (!IsRegularOrMissing(files.backup)) {
        Note(LogLevel::Warning, files.backup.string() + " is not a file; it cannot hold the backup");
        MoveAside(files.backup);
    }
    if (::rename(files.current.c_str(), files.backup.c_str()) != 0 && errno != ENOENT) {
        Note(LogLevel::Warning, "cannot keep " + files.current.string() + " as " + files.backup.string() +
                                    ": " + std::strerror(errno) + "; saving without a backup");
    }
}

std::optional<std::string> WriteLocked(const SlotFiles& files, const Values& values) {
    const fs::path temporary = TemporaryName(files);
    if (const std::optional<std::string> problem = WriteDurably(temporary, Serialize(values))) {
        return problem;
    }
    // Between these two renames only the backup exists, and loading falls back to it.
    KeepBackup(files);
    Step("put in place");
    if (::rename(temporary.c_str(), files.current.c_str()) != 0) {
        const std::string problem = "cannot replace " + files.current.string() + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return problem;
    }
    SyncFolder(files.folder);
    return std::nullopt;
}

struct Outcome {
    bool written = false;
    // What the folder holds after a save: ours merged with what another game saved meanwhile.
    Values merged;
    std::string problem;
};

// One whole save under the lock, on the writer's thread.
Outcome WriteOnce(const fs::path& folder, const Values& ours, const Values& base,
                  const std::atomic<bool>& giveUp) {
    const FolderLock lock(folder, giveUp);
    if (!lock.Held()) {
        return {false, {}, lock.Problem()};
    }
    const SlotFiles files = FilesOf(folder);
    RemoveStaleTemporaries(files);
    Values merged = ours;
    Values onDisk;
    if (LoadFile(files.current, onDisk, false) == LoadResult::Loaded) {
        merged = Merge(ours, base, onDisk);
    }
    if (const std::optional<std::string> problem = WriteLocked(files, merged)) {
        return {false, {}, *problem};
    }
    BrowserStorage::AfterSave(folder);
    Step("unlock");
    return {true, std::move(merged), {}};
}

} // namespace

// The one writer of a store's files. Saves are numbered as they are asked for; only the newest waits, so
// a burst of saves costs one write, and the writer never runs two at once.
class PreferenceStore::Writer {
public:
    struct Written {
        uint64_t number;
        Values ours;
        Values merged;
    };

    explicit Writer(fs::path folder) : folder_(std::move(folder)) {}
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    ~Writer() { Stop(); }

    uint64_t Queue(Values ours, Values base, bool keepTrying) {
        std::unique_lock lock(mutex_);
        // A save that replaces one still being retried carries the retrying on: it holds all of it.
        keepTrying = keepTrying || (pending_ && pending_->keepTrying);
        pending_ = Job{++latest_, std::move(ours), std::move(base), keepTrying};
        retryAt_ = Clock::now();
#if RB_SAVES_ON_A_THREAD
        StartLocked();
        wake_.notify_all();
#else
        Attempt(lock);
#endif
        return latest_;
    }

    void Start() {
        const std::lock_guard lock(mutex_);
        StartLocked();
    }

    // Until the save numbered `number` was tried; true when it (or a newer one) is on disk.
    bool WaitFor(uint64_t number) {
        std::unique_lock lock(mutex_);
#if RB_SAVES_ON_A_THREAD
        done_.wait(lock, [&] { return settled_ >= number; });
#else
        if (settled_ < number && pending_) {
            Attempt(lock);
        }
#endif
        return written_ >= number;
    }

    // Until nothing waits to be written or the deadline passes; true when everything asked for is on disk.
    bool WaitAll(Clock::time_point deadline) {
        std::unique_lock lock(mutex_);
#if RB_SAVES_ON_A_THREAD
        done_.wait_until(lock, deadline, [&] { return !pending_ && !busy_; });
#else
        (void)deadline;
        if (pending_) {
            Attempt(lock);
        }
#endif
        return written_ >= latest_;
    }

    // The save waiting now is given up; the thread ends after the attempt it may be in.
    void Stop() {
        {
            const std::lock_guard lock(mutex_);
            pending_.reset();
            giveUp_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) {
            thread_.join();
        }
        const std::lock_guard lock(mutex_);
        giveUp_ = false;
    }

    bool Waiting() {
        const std::lock_guard lock(mutex_);
        return pending_.has_value() || busy_;
    }

    bool AllWritten() {
        const std::lock_guard lock(mutex_);
        return written_ >= latest_;
    }

    void RetryIfDue() {
#if !RB_SAVES_ON_A_THREAD
        std::unique_lock lock(mutex_);
        if (pending_ && Clock::now() >= retryAt_) {
            Attempt(lock);
        }
#endif
    }

    std::vector<LogLine> TakeNotes() {
        const std::lock_guard lock(mutex_);
        return std::exchange(notes_, {});
    }

    std::optional<Written> TakeWritten() {
        const std::lock_guard lock(mutex_);
        return std::exchange(newest_, std::nullopt);
    }

    std::string LastProblem() {
        const std::lock_guard lock(mutex_);
        return lastProblem_;
    }

private:
    struct Job {
        uint64_t number;
        Values ours;
        Values base;
        // False for a save whose caller waits for its answer (a tool): it is tried once.
        bool keepTrying;
    };

    void StartLocked() {
#if RB_SAVES_ON_A_THREAD
        if (!thread_.joinable()) {
            thread_ = std::thread([this] { Run(); });
        }
#endif
    }

    void Run() {
        std::unique_lock lock(mutex_);
        while (!giveUp_) {
            if (!pending_) {
                wake_.wait(lock);
            } else if (Clock::now() < retryAt_) {
                wake_.wait_until(lock, retryAt_);
            } else {
                Attempt(lock);
            }
        }
    }

    // Writes the waiting save once; the files are written with the mutex let go.
    void Attempt(std::unique_lock<std::mutex>& lock) {
        const Job job = *pending_;
        busy_ = true;
        lock.unlock();
        std::vector<LogLine> notes;
        writerNotes = &notes;
        Outcome outcome = WriteOnce(folder_, job.ours, job.base, giveUp_);
        writerNotes = nullptr;
        lock.lock();
        busy_ = false;
        notes_.insert(notes_.end(), notes.begin(), notes.end());
        const bool stillNewest = pending_ && pending_->number == job.number;
        if (outcome.written) {
            if (failures_ > 0) {
                notes_.push_back({LogLevel::Info, "the preferences in " + folder_.string() +
                                                      " were saved after " + std::to_string(failures_) +
                                                      " failed attempts"});
            }
            failures_ = 0;
            written_ = std::max(written_, job.number);
            newest_ = Written{job.number, job.ours, std::move(outcome.merged)};
            if (stillNewest) {
                pending_.reset();
            }
        } else {
            lastProblem_ = outcome.problem;
            if (++failures_ == 1 || !job.keepTrying) {
                notes_.push_back({job.keepTrying ? LogLevel::Warning : LogLevel::Error,
                                  "cannot save the preferences: " + outcome.problem +
                                      (job.keepTrying ? "; trying again" : "")});
            }
            if (stillNewest && !job.keepTrying) {
                pending_.reset();
            }
            retryAt_ = Clock::now() + SaveRetryDelay;
        }
        settled_ = std::max(settled_, job.number);
        done_.notify_all();
    }

    const fs::path folder_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::optional<Job> pending_;
    bool busy_ = false;
    std::atomic<bool> giveUp_ = false;
    // Numbers of the last save asked for, the last tried, the last on disk.
    uint64_t latest_ = 0;
    uint64_t settled_ = 0;
    uint64_t written_ = 0;
    Clock::time_point retryAt_{};
    int failures_ = 0;
    std::string lastProblem_;
    std::optional<Written> newest_;
    std::vector<LogLine> notes_;
    std::thread thread_;
};

PreferenceStore::PreferenceStore(std::filesystem::path storeFolder, Access storeAccess)
    : folder(std::move(storeFolder)), access(storeAccess) {
    Load();
    // Started here, between frames: making a thread inside the frame of the first save cost milliseconds
    // on a busy machine.
    if (!ReadOnly()) {
        writer = std::make_unique<Writer>(folder);
        writer->Start();
    }
}

PreferenceStore::~PreferenceStore() {
    if (writer && writer->Waiting() && !Finish(ClosingWait)) {
        Log::Error("the preferences in " + folder.string() + " were not saved: " + LastProblem());
    }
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

std::optional<std::string> PreferenceStore::BackupString(const std::string& key) const {
    Values backup;
    if (LoadFile(FilesOf(folder).backup, backup, false) != LoadResult::Loaded) {
        return std::nullopt;
    }
    const auto found = backup.find(key);
    return found == backup.end() ? std::nullopt : std::optional<std::string>(found->second);
}

void PreferenceStore::Hold() {
    if (!held) {
        held = values;
    }
}

void PreferenceStore::Release() {
    if (held) {
        values = std::move(*held);
        held.reset();
    }
}

uint64_t PreferenceStore::Queue(bool keepTrying) {
    if (!writer) {
        writer = std::make_unique<Writer>(folder);
    }
    Absorb();
    return writer->Queue(values, base, keepTrying);
}

bool PreferenceStore::Save() {
    if (ReadOnly()) {
        Log::Error("the preferences in " + folder.string() + " are open read-only; nothing was saved");
        return false;
    }
    if (Held()) {
        return true;
    }
    // Saves asked for before this one are written first, each in turn, so the backup this one leaves is
    // the state of the save before it.
    if (writer) {
        writer->WaitAll(Clock::now() + ClosingWait);
    }
    const uint64_t number = Queue(false);
    const bool written = writer->WaitFor(number);
    Poll();
    Absorb();
    return written;
}

void PreferenceStore::SaveInBackground() {
    if (ReadOnly()) {
        Log::Error("the preferences in " + folder.string() + " are open read-only; nothing was saved");
        return;
    }
    if (!Held()) {
        Queue(true);
    }
}

bool PreferenceStore::Flush(std::chrono::milliseconds limit) {
    if (!writer) {
        return true;
    }
    const bool written = writer->WaitAll(Clock::now() + limit);
    Poll();
    Absorb();
    return written;
}

bool PreferenceStore::Finish(std::chrono::milliseconds limit) {
    if (!writer) {
        return true;
    }
    writer->WaitAll(Clock::now() + limit);
    writer->Stop();
    Poll();
    Absorb();
    return writer->AllWritten();
}

std::string PreferenceStore::LastProblem() const {
    return writer ? writer->LastProblem() : std::string();
}

void PreferenceStore::Poll() {
    if (!writer) {
        return;
    }
    writer->RetryIfDue();
    // What the writer put on disk is taken in by the next save, not here: a frame allocates nothing.
    for (const LogLine& line : writer->TakeNotes()) {
        Log::Write(line.level, line.text);
    }
}

void PreferenceStore::Absorb() {
    if (!writer) {
        return;
    }
    if (std::optional<Writer::Written> written = writer->TakeWritten()) {
        // Changes made here since that save stay; keys another game saved meanwhile come in.
        values = Merge(values, written->ours, written->merged);
        base = std::move(written->merged);
    }
}

void PreferenceStore::Load() {
    const bool keepAside = !ReadOnly();
    const SlotFiles files = FilesOf(folder);
    std::error_code error;
    if (files.current != PathOf(folder, "") && !fs::exists(files.current, error)) {
        Log::Warning(PathOf(folder, "").string() + " links to " + files.current.string() +
                     ", which does not exist; the next save writes it there");
    }
    const LoadResult main = LoadFile(files.current, values, keepAside);
    if (main != LoadResult::Loaded) {
        const LoadResult fallback = LoadFile(files.backup, values, keepAside);
        if (fallback == LoadResult::Loaded) {
            Log::Warning("preferences restored from " + files.backup.string());
        } else if (main == LoadResult::Unreadable || fallback == LoadResult::Unreadable) {
            Log::Error("no readable preferences in " + folder.string() + ", starting with defaults");
        }
    }
    base = values;
}

} // namespace Engine
