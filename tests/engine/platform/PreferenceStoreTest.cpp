/*
 * Exercises a store of text values kept as JSON in a folder: loading, saving, falling back to a
 * backup, and sharing the folder with other stores and processes. The tests plant or damage files
 * by hand in a temporary folder and then usually open another store on it, so that what they check
 * came from disk and not from memory. Two tools bring about the harder cases: a step hook that
 * lets a child process die in the middle of a save, and a lock on prefs.json.lock that plays
 * another game. The log is shared by the whole process, so the fixture empties it before each
 * test.
 */
#include "engine/platform/PreferenceStore.h"

#include "engine/platform/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Engine::Log;
using Engine::LogLevel;
using Engine::PreferenceStore;

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        // mkdtemp overwrites the X characters in the buffer itself, so the string must be writable
        // and holds the folder's real name only after the call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        Log::Clear();
        Log::SetEcho(false);
    }
    void TearDown() override {
        Log::SetEcho(true);
        fs::remove_all(folder);
    }

    // A fresh sub-folder for each row of a table.
    fs::path CaseFolder(std::size_t row) const {
        const fs::path path = folder / std::to_string(row);
        // A folder that already exists is no error here, so two calls with the same number would
        // share one folder. Callers must pass a different number for each case.
        fs::create_directory(path);
        return path;
    }

    static void Write(const fs::path& file, const std::string& text) {
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // it, so a store opened right afterwards reads the whole text. Whatever the file held
        // before is replaced.
        std::ofstream(file, std::ios::binary) << text;
    }

    static std::string Read(const fs::path& file) {
        // A file that does not exist reads as empty text, so a comparison with the expected text
        // fails instead of the helper.
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Uses a store of its own that is gone on return, so each call goes through a full load and
    // save. A failed assertion leaves only this helper; the calling test runs on.
    static void SaveValue(const fs::path& where, const std::string& value) {
        PreferenceStore store(where);
        store.SetString("v", value);
        ASSERT_TRUE(store.Save());
    }

    fs::path folder;
};

TEST_F(PreferenceStoreTest, RoundTripsAcrossInstances) {
    const std::pair<std::string, std::string> entries[] = {
        {"name", "Игрок №1"},
        {"громкость", "0.8"},
        {"emoji", "🥊 бой"},
        {"escapes", "say \"hi\" \\ tab\there\nnext line"},
        {"empty", ""},
    };
    {
        // The scope ends the first store before the second one loads, so the values can only have
        // travelled through the file.
        PreferenceStore store(folder);
        for (const auto& [key, value] : entries) {
            store.SetString(key, value);
        }
        // Set and deleted again before the first save, so the key must leave no trace in the file.
        store.SetString("dropped", "x");
        store.DeleteKey("dropped");
        ASSERT_TRUE(store.Save());
    }
    const PreferenceStore reloaded(folder);
    EXPECT_EQ(reloaded.Folder(), folder);
    for (const auto& [key, value] : entries) {
        EXPECT_TRUE(reloaded.HasKey(key)) << key;
        // The fallback tells an empty value from an absent key: the entry with empty text must
        // come back as empty text, not as the word missing.
        EXPECT_EQ(reloaded.GetString(key, "missing"), value) << key;
    }
    EXPECT_FALSE(reloaded.HasKey("dropped"));
    EXPECT_EQ(reloaded.GetString("dropped", "fallback"), "fallback");
}

// Opening a store must have no side effects: no file or lock appears in the folder, and a first
// start without preferences is not worth even an Info line.
TEST_F(PreferenceStoreTest, FreshFolderStartsEmptyAndTouchesNothing) {
    const PreferenceStore store(folder);
    EXPECT_FALSE(store.HasKey("v"));
    EXPECT_EQ(store.GetString("v"), "");
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_EQ(Log::CountAtLeast(LogLevel::Info), 0u);
}

// Four of these do not parse as JSON at all: plain words, no text, a cut-off object and bytes that
// are not UTF-8. The array and the lone string are valid JSON but no object, so they hold no keys
// and must count as corrupt too.
const std::string corruptTexts[] = {
    "not json at all", "", R"({"v": "trunc)", R"(["v", "array"])", R"("just a string")", "\xff\xfe{}",
};

TEST_F(PreferenceStoreTest, CorruptFileFallsBackToBackupAndIsKeptAside) {
    for (std::size_t row = 0; row < std::size(corruptTexts); ++row) {
        const fs::path where = CaseFolder(row);
        Write(where / "prefs.json.bak", R"({"v": "from backup"})");
        Write(where / "prefs.json", corruptTexts[row]);
        {
            PreferenceStore store(where);
            EXPECT_EQ(store.GetString("v"), "from backup") << corruptTexts[row];
            // The damaged text is set aside when the store opens, before any save could overwrite
            // it.
            EXPECT_EQ(Read(where / "prefs.json.corrupt-1"), corruptTexts[row]);
            // The log is not emptied between rows, so the path in the message is what ties it to
            // this row.
            EXPECT_TRUE(Log::Contains((where / "prefs.json").string() + " is unreadable"));
            store.SetString("v", "saved");
            ASSERT_TRUE(store.Save());
        }
        // The corrupt text must not have been rotated over the good backup.
        EXPECT_EQ(nlohmann::json::parse(Read(where / "prefs.json.bak")).at("v"), "from backup");
        EXPECT_EQ(PreferenceStore(where).GetString("v"), "saved");
    }
    // A load rescued by the backup stays below Error, in contrast to the case where both files are
    // lost.
    EXPECT_EQ(Log::CountAtLeast(LogLevel::Error), 0u);
}

TEST_F(PreferenceStoreTest, BothFilesCorruptStartsEmptyAndLosesNothing) {
    Write(folder / "prefs.json", "main garbage");
    Write(folder / "prefs.json.bak", "[\"backup garbage\"]");
    // The number 1 is already taken for the main file, so its new copy must become corrupt-2. The
    // backup counts separately and starts at corrupt-1.
    Write(folder / "prefs.json.corrupt-1", "from an earlier run");
    const PreferenceStore store(folder);
    EXPECT_FALSE(store.HasKey("v"));
    // Losing both files is reported as one Error together, not as one for each file.
    EXPECT_EQ(Log::CountAtLeast(LogLevel::Error), 1u);
    EXPECT_EQ(Read(folder / "prefs.json.corrupt-1"), "from an earlier run");
    EXPECT_EQ(Read(folder / "prefs.json.corrupt-2"), "main garbage");
    EXPECT_EQ(Read(folder / "prefs.json.bak.corrupt-1"), "[\"backup garbage\"]");
}

TEST_F(PreferenceStoreTest, SkipsNonStringValuesAndKeepsTheRest) {
    Write(folder / "prefs.json", R"({"a": "x", "b": 5, "c": {"d": "e"}, "n": null, "z": "y"})");
    const PreferenceStore store(folder);
    EXPECT_EQ(store.GetString("a"), "x");
    EXPECT_EQ(store.GetString("z"), "y");
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
    EXPECT_FALSE(store.HasKey("n"));
    // The file stays in place: single values of the wrong type do not make it corrupt, so it is
    // not moved aside. Note that null is skipped as well and does not turn into empty text.
    EXPECT_TRUE(fs::exists(folder / "prefs.json"));
    EXPECT_TRUE(Log::Contains("\"c\", expected a string, found object"));
}

TEST_F(PreferenceStoreTest, InterruptedSaveKeepsTheOldStore) {
    // Each crash leaves the folder as a save cut short at that point would.
    const std::function<void(const fs::path&)> crashes[] = {
        [](const fs::path& where) { Write(where / "prefs.json.tmp", R"({"v": "ne)"); },
        [](const fs::path& where) { Write(where / "prefs.json.tmp", ""); },
        [](const fs::path& where) {
            // Here the main file is gone, the backup alone holds the old value, and the new text
            // is complete but still under its temporary name. The load must take the backup and
            // leave the temporary file out of account, hence the value old.
            fs::rename(where / "prefs.json", where / "prefs.json.bak");
            Write(where / "prefs.json.tmp", R"({"v": "new"})");
        },
    };
    for (std::size_t row = 0; row < std::size(crashes); ++row) {
        const fs::path where = CaseFolder(row);
        SaveValue(where, "old");
        crashes[row](where);
        EXPECT_EQ(PreferenceStore(where).GetString("v"), "old") << "crash " << row;
        // A leftover temporary file must not block the next save, and that save must clear it
        // away.
        SaveValue(where, "after");
        EXPECT_EQ(PreferenceStore(where).GetString("v"), "after") << "crash " << row;
        EXPECT_FALSE(fs::exists(where / "prefs.json.tmp"));
    }
}

// Each save turns the file it replaces into the backup, so after two saves the backup lags exactly
// one value behind.
TEST_F(PreferenceStoreTest, SavingTwiceKeepsThePreviousFileAsBackup) {
    SaveValue(folder, "first");
    SaveValue(folder, "second");
    EXPECT_EQ(nlohmann::json::parse(Read(folder / "prefs.json")).at("v"), "second");
    EXPECT_EQ(nlohmann::json::parse(Read(folder / "prefs.json.bak")).at("v"), "first");
    EXPECT_FALSE(fs::exists(folder / "prefs.json.tmp"));
}

// The store does not create missing parent folders. A failed save must leave the value in memory,
// so that it can still be read and saved later.
TEST_F(PreferenceStoreTest, SaveIntoMissingFolderFails) {
    PreferenceStore store(folder / "no" / "such" / "folder");
    store.SetString("v", "x");
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.GetString("v"), "x");
}

} // namespace

namespace {

// Counts the hook calls of one undisturbed save. The hook is set before the store is built, just
// as KillSaveAt does it, so both number the steps from the same point. A failed save gives 0,
// which stops the caller at its lower bound.
std::size_t StepsOfOneSave(const fs::path& where, const std::string& value) {
    std::size_t steps = 0;
    PreferenceStore::SetStepHook([&steps](const char*) { ++steps; });
    PreferenceStore store(where);
    store.SetString("v", value);
    const bool saved = store.Save();
    // The hook is shared by all stores and refers to a local variable, so it must be removed
    // before this function returns.
    PreferenceStore::SetStepHook(nullptr);
    return saved ? steps : 0;
}

// Runs one save in a child process that is killed (SIGKILL, as by a power cut or the system) at the step.
bool KillSaveAt(const fs::path& where, const std::string& value, std::size_t step) {
    // The child gets its own copy of the memory, so the hook set there never reaches the parent.
    // The child must also end by _exit, or it would return into the test runner and go on with the
    // remaining tests.
    const pid_t child = ::fork();
    if (child == 0) {
        std::size_t seen = 0;
        PreferenceStore::SetStepHook([&seen, step](const char*) {
            // The count is compared before it goes up: step 0 dies at the first call of the hook,
            // step 3 at the fourth.
            if (seen++ == step) {
                ::raise(SIGKILL);
            }
        });
        PreferenceStore store(where);
        store.SetString("v", value);
        store.Save();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that got through its save exits normally and gives false, so a step that was never
    // reached fails the caller's assertion instead of passing as a survived kill.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

} // namespace

TEST_F(PreferenceStoreTest, ASaveKilledAtAnyStepLeavesTheOldOrTheNewStoreWhole) {
    // Large enough to be written in dozens of pieces, each a place where a kill can land.
    const std::string newValue(40 * 4096, 'n');
    // The count must be taken with the same value, since a longer text is written in more pieces.
    // The number 1000 keeps this folder apart from the loop's folders, which count up from 0.
    const std::size_t steps = StepsOfOneSave(CaseFolder(1000), newValue);
    ASSERT_GE(steps, 30u);
    RecordProperty("steps", static_cast<int>(steps));
    for (std::size_t step = 0; step < steps; ++step) {
        const fs::path where = CaseFolder(step);
        SaveValue(where, "old");
        ASSERT_TRUE(KillSaveAt(where, newValue, step)) << "step " << step;
        const std::string found = PreferenceStore(where).GetString("v");
        // Anything else, such as empty or cut-off text, means the kill damaged the store. The
        // message gives the size because the new value is 163840 characters long.
        EXPECT_TRUE(found == "old" || found == newValue)
            << "step " << step << ": " << found.size() << " bytes";
        // The lock died with the process: the next save goes through and sweeps the dead save's leftovers.
        SaveValue(where, "after");
        EXPECT_EQ(PreferenceStore(where).GetString("v"), "after") << "step " << step;
        for (const fs::directory_entry& entry : fs::directory_iterator(where)) {
            // Compares only the beginning of the name, so temporary files with something added
            // after tmp are caught too.
            EXPECT_FALSE(entry.path().filename().string().starts_with("prefs.json.tmp")) << "step " << step;
        }
    }
}

TEST_F(PreferenceStoreTest, TwoGamesSavingIntoOneFolderKeepEachOthersKeys) {
    SaveValue(folder, "shared");
    // Both stores load before either saves, so neither has seen the other's key. The second save
    // must therefore take over language from the file instead of writing back only what it holds
    // in memory.
    PreferenceStore first(folder);
    PreferenceStore second(folder);
    first.SetString("language", "RU");
    second.SetString("slot", "progress");
    ASSERT_TRUE(first.Save());
    ASSERT_TRUE(second.Save());
    // A deletion has to survive the same merging: v is still in the file at this point and must
    // not come back from there.
    second.DeleteKey("v");
    ASSERT_TRUE(second.Save());
    const PreferenceStore reloaded(folder);
    EXPECT_EQ(reloaded.GetString("language"), "RU");
    EXPECT_EQ(reloaded.GetString("slot"), "progress");
    EXPECT_FALSE(reloaded.HasKey("v"));
}

TEST_F(PreferenceStoreTest, ASaveWhileAnotherHoldsTheLockFailsAndSaysSo) {
    SaveValue(folder, "old");
    const int lock = ::open((folder / "prefs.json.lock").c_str(), O_RDWR | O_CREAT, 0644);
    // A flock belongs to the opened file, not to the process, so this lock also shuts out the
    // store's own attempt, although both run in one process. Closing the descriptor releases it.
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    PreferenceStore store(folder);
    store.SetString("v", "new");
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(Log::Contains("another game is saving into"));
    // Loading does not wait for the lock: a new store reads the old value while it is still held.
    EXPECT_EQ(PreferenceStore(folder).GetString("v"), "old");
    ::close(lock);
    EXPECT_TRUE(store.Save()) << "the change waits in memory for the next save";
    EXPECT_EQ(PreferenceStore(folder).GetString("v"), "new");
}

TEST_F(PreferenceStoreTest, AReadOnlyStoreTouchesNoFileAndRefusesToSave) {
    Write(folder / "prefs.json", "garbage");
    PreferenceStore store(folder, PreferenceStore::Access::ReadOnly);
    store.SetString("v", "x");
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(Read(folder / "prefs.json"), "garbage");
    // One entry means that the garbage was neither moved aside nor joined by a lock, temporary or
    // backup file.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1);
}

TEST_F(PreferenceStoreTest, AFileThatIsNoPlainFileOrTooLargeIsRefusedNamingItAndTheBackupLoads) {
    // The make function puts the offending thing at the path it is given, and message is the
    // reason the log must give after the file's name.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* message;
    };
    // Plainly reading some of these would never end: opening a FIFO waits for a writer, and
    // /dev/zero has no end. The last text carries 5 << 20, or 5242880, characters, above 4 MB.
    const Case cases[] = {
        {"FIFO", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); },
         "not a regular file (a FIFO)"},
        {"link to /dev/zero", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); },
         "not a regular file (a device)"},
        {"folder", [](const fs::path& file) { fs::create_directory(file); }, "not a regular file (a folder)"},
        {"5 MB",
         [](const fs::path& file) {
             Write(file, std::string("{\"v\": \"").append(5 << 20, 'x').append("\"}"));
         },
         "larger than the 4 MB a preference file may hold"},
    };
    for (std::size_t row = 0; row < std::size(cases); ++row) {
        const fs::path where = CaseFolder(row);
        Write(where / "prefs.json.bak", R"({"v": "from backup"})");
        cases[row].make(where / "prefs.json");
        // Empties the log so that the message found below belongs to this row.
        Log::Clear();
        PreferenceStore store(where);
        EXPECT_EQ(store.GetString("v"), "from backup") << cases[row].name;
        EXPECT_TRUE(Log::Contains((where / "prefs.json").string() + " is unreadable: " + cases[row].message))
            << cases[row].name;
        // What stood in the file's place must not block the save either, and the new value has to
        // load again from there.
        store.SetString("v", "saved");
        EXPECT_TRUE(store.Save()) << cases[row].name;
        EXPECT_EQ(PreferenceStore(where).GetString("v"), "saved") << cases[row].name;
    }
}

TEST_F(PreferenceStoreTest, ALinkedSlotIsWrittenWhereItPointsAndTheLinkStays) {
    const fs::path elsewhere = folder / "synced";
    const fs::path where = folder / "game";
    fs::create_directories(elsewhere);
    fs::create_directories(where);
    Write(elsewhere / "slot.json", R"({"v": "old"})");
    fs::create_symlink(elsewhere / "slot.json", where / "prefs.json");
    EXPECT_EQ(PreferenceStore(where).GetString("v"), "old");
    SaveValue(where, "first");
    SaveValue(where, "second");
    // Renaming a new file over the link would replace the link itself and leave the file it points
    // to with the old value.
    EXPECT_TRUE(fs::is_symlink(where / "prefs.json"));
    EXPECT_EQ(nlohmann::json::parse(Read(elsewhere / "slot.json")).at("v"), "second");
    // The backup is kept beside the real file, not beside the link.
    EXPECT_EQ(nlohmann::json::parse(Read(elsewhere / "slot.json.bak")).at("v"), "first");
    EXPECT_EQ(PreferenceStore(where).GetString("v"), "second");
    EXPECT_EQ(PreferenceStore(where).BackupString("v"), "first");

    // A dangling link says so, and the first save creates the file it names.
    const fs::path other = folder / "other";
    fs::create_directories(other);
    fs::create_symlink(elsewhere / "missing.json", other / "prefs.json");
    SaveValue(other, "made");
    EXPECT_TRUE(
        Log::Contains("links to " + (elsewhere / "missing.json").string() + ", which does not exist"));
    // is_symlink looks at the link itself, so it holds whether or not the target exists.
    EXPECT_TRUE(fs::is_symlink(other / "prefs.json"));
    EXPECT_EQ(nlohmann::json::parse(Read(elsewhere / "missing.json")).at("v"), "made");
}

TEST_F(PreferenceStoreTest, AFolderNamedLikeTheBackupIsMovedAsideAndTheSaveGoesOn) {
    SaveValue(folder, "old");
    fs::remove(folder / "prefs.json.bak");
    // A file cannot be renamed onto a folder, so the store has to move this one away before it can
    // keep a backup again. The inner folder shows that the contents move along.
    fs::create_directories(folder / "prefs.json.bak" / "inside");
    SaveValue(folder, "new");
    // The first save keeps old as the backup; this second one must replace it with new, which
    // shows that the backup works normally again.
    SaveValue(folder, "newer");
    EXPECT_EQ(PreferenceStore(folder).GetString("v"), "newer");
    EXPECT_EQ(nlohmann::json::parse(Read(folder / "prefs.json.bak")).at("v"), "new");
    EXPECT_TRUE(fs::is_directory(folder / "prefs.json.bak.corrupt-1" / "inside")) << "nothing of it is lost";
    EXPECT_TRUE(Log::Contains("prefs.json.bak is not a file"));
}

TEST_F(PreferenceStoreTest, ABackgroundSaveWaitsOutAnotherGamesLockAndIsWrittenInTheEnd) {
    SaveValue(folder, "old");
    const int lock = ::open((folder / "prefs.json.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    PreferenceStore store(folder);
    // All three requests come while the lock is held, so none can be written before the next one
    // replaces its value.
    for (const char* value : {"one", "two", "three"}) {
        store.SetString("v", value);
        store.SaveInBackground();
    }
    EXPECT_FALSE(store.Flush(std::chrono::milliseconds(300)));
    EXPECT_EQ(PreferenceStore(folder).GetString("v"), "old");
    ::close(lock);
    EXPECT_TRUE(store.Flush(std::chrono::seconds(5)));
    EXPECT_EQ(PreferenceStore(folder).GetString("v"), "three");
    // Three separate writes would have left two in the backup. Finding old there shows that the
    // waiting requests became a single write of the latest value.
    EXPECT_EQ(nlohmann::json::parse(Read(folder / "prefs.json.bak")).at("v"), "old") << "one write for three";
}

TEST_F(PreferenceStoreTest, FinishGivesUpASaveItCannotWriteAndSaysSo) {
    SaveValue(folder, "old");
    const int lock = ::open((folder / "prefs.json.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    {
        PreferenceStore store(folder);
        store.SetString("v", "lost");
        store.SaveInBackground();
        // Unlike a Flush that runs out of time, after which the change is still written once the
        // lock is free, a Finish that runs out drops the save for good.
        EXPECT_FALSE(store.Finish(std::chrono::milliseconds(300)));
        EXPECT_NE(store.LastProblem().find("another game is saving into"), std::string::npos);
    }
    ::close(lock);
    // The lock is free by now, so the pause gives a write that was wrongly kept alive the time to
    // show itself.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(PreferenceStore(folder).GetString("v"), "old") << "a save given up is never written later";
}
