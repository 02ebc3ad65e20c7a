/*
 * Runs the preference store against real files in a temporary folder made for each test. Most
 * tests prepare prefs.json, its backup or a leftover temporary file by hand, then open a new
 * store, so that what they read comes from disk and not from memory. Others kill a save in a child
 * process at each of its steps, or hold the lock file from outside. Between them they pin down one
 * rule: a save that fails or is cut short leaves readable values behind, and unreadable text is
 * set aside, not lost.
 */
#include "engine/platform/PreferenceStore.h"

#include "engine/platform/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;
using Engine::Log;
using Engine::LogLevel;
using Engine::PreferenceStore;

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so it needs a buffer it can write to, and the string
        // holds the real folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        // Some tests count the log's entries by level, so lines from an earlier test must be gone.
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
        fs::create_directory(path);
        return path;
    }

    static void Write(const fs::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }

    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Opens whatever the folder holds, changes one key and saves, so it serves both to prepare a
    // store and to try a save after a crash. A failed ASSERT leaves only this helper; the calling
    // test goes on.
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
        PreferenceStore store(folder);
        for (const auto& [key, value] : entries) {
            store.SetString(key, value);
        }
        // Set and deleted before any save, so the key must never reach the file.
        store.SetString("dropped", "x");
        store.DeleteKey("dropped");
        ASSERT_TRUE(store.Save());
    }
    const PreferenceStore reloaded(folder);
    EXPECT_EQ(reloaded.Folder(), folder);
    for (const auto& [key, value] : entries) {
        EXPECT_TRUE(reloaded.HasKey(key)) << key;
        // The default differs from all the stored values, so the empty string must come back as a
        // stored value and not as a missing one.
        EXPECT_EQ(reloaded.GetString(key, "missing"), value) << key;
    }
    EXPECT_FALSE(reloaded.HasKey("dropped"));
    EXPECT_EQ(reloaded.GetString("dropped", "fallback"), "fallback");
}

TEST_F(PreferenceStoreTest, FreshFolderStartsEmptyAndTouchesNothing) {
    const PreferenceStore store(folder);
    EXPECT_FALSE(store.HasKey("v"));
    EXPECT_EQ(store.GetString("v"), "");
    // Opening alone must not create anything, not even a lock file.
    EXPECT_TRUE(fs::is_empty(folder));
    // A folder without preferences is the normal first start, so nothing is logged about it.
    EXPECT_EQ(Log::CountAtLeast(LogLevel::Info), 0u);
}

// Some rows are not JSON at all, while the array and the bare string are valid JSON but not the
// object a store needs; all must be treated alike.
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
            // The bad text is already set aside when the store opens, before any save could write
            // over it.
            EXPECT_EQ(Read(where / "prefs.json.corrupt-1"), corruptTexts[row]);
            EXPECT_TRUE(Log::Contains((where / "prefs.json").string() + " is unreadable"));
            store.SetString("v", "saved");
            ASSERT_TRUE(store.Save());
        }
        // The corrupt text must not have been rotated over the good backup.
        EXPECT_EQ(nlohmann::json::parse(Read(where / "prefs.json.bak")).at("v"), "from backup");
        EXPECT_EQ(PreferenceStore(where).GetString("v"), "saved");
    }
    // Nothing was lost as long as the backup could be read, so none of the rows may log an error.
    EXPECT_EQ(Log::CountAtLeast(LogLevel::Error), 0u);
}

TEST_F(PreferenceStoreTest, BothFilesCorruptStartsEmptyAndLosesNothing) {
    Write(folder / "prefs.json", "main garbage");
    Write(folder / "prefs.json.bak", "[\"backup garbage\"]");
    // This name is taken, so the main file must go to corrupt-2 and leave the older text alone.
    // The backup is numbered on its own and starts at 1.
    Write(folder / "prefs.json.corrupt-1", "from an earlier run");
    const PreferenceStore store(folder);
    EXPECT_FALSE(store.HasKey("v"));
    // With no file left to read the values are gone for this run, which is logged as an error, but
    // only once.
    EXPECT_EQ(Log::CountAtLeast(LogLevel::Error), 1u);
    EXPECT_EQ(Read(folder / "prefs.json.corrupt-1"), "from an earlier run");
    EXPECT_EQ(Read(folder / "prefs.json.corrupt-2"), "main garbage");
    EXPECT_EQ(Read(folder / "prefs.json.bak.corrupt-1"), "[\"backup garbage\"]");
}

TEST_F(PreferenceStoreTest, SkipsNonStringValuesAndKeepsTheRest) {
    // Three of the five values are not strings. Each is skipped by itself, and the file stays in
    // place instead of being set aside as corrupt.
    Write(folder / "prefs.json", R"({"a": "x", "b": 5, "c": {"d": "e"}, "n": null, "z": "y"})");
    const PreferenceStore store(folder);
    EXPECT_EQ(store.GetString("a"), "x");
    EXPECT_EQ(store.GetString("z"), "y");
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
    EXPECT_FALSE(store.HasKey("n"));
    EXPECT_TRUE(fs::exists(folder / "prefs.json"));
    EXPECT_TRUE(Log::Contains("\"c\", expected a string, found object"));
}

TEST_F(PreferenceStoreTest, InterruptedSaveKeepsTheOldStore) {
    // Each crash leaves the folder as a save cut short at that point would.
    const std::function<void(const fs::path&)> crashes[] = {
        [](const fs::path& where) { Write(where / "prefs.json.tmp", R"({"v": "ne)"); },
        [](const fs::path& where) { Write(where / "prefs.json.tmp", ""); },
        [](const fs::path& where) {
            // The moment between the two renames: the old file is already the backup and the new
            // one has not taken its place. The complete temporary file must not be used, so "old"
            // comes from the backup.
            fs::rename(where / "prefs.json", where / "prefs.json.bak");
            Write(where / "prefs.json.tmp", R"({"v": "new"})");
        },
    };
    for (std::size_t row = 0; row < std::size(crashes); ++row) {
        const fs::path where = CaseFolder(row);
        SaveValue(where, "old");
        crashes[row](where);
        EXPECT_EQ(PreferenceStore(where).GetString("v"), "old") << "crash " << row;
        // A leftover from the crash must not block the next save, which also has to clear it away.
        SaveValue(where, "after");
        EXPECT_EQ(PreferenceStore(where).GetString("v"), "after") << "crash " << row;
        EXPECT_FALSE(fs::exists(where / "prefs.json.tmp"));
    }
}

TEST_F(PreferenceStoreTest, SavingTwiceKeepsThePreviousFileAsBackup) {
    SaveValue(folder, "first");
    SaveValue(folder, "second");
    EXPECT_EQ(nlohmann::json::parse(Read(folder / "prefs.json")).at("v"), "second");
    // The backup is the file as it was before the last save, so it is one save behind.
    EXPECT_EQ(nlohmann::json::parse(Read(folder / "prefs.json.bak")).at("v"), "first");
    EXPECT_FALSE(fs::exists(folder / "prefs.json.tmp"));
}

TEST_F(PreferenceStoreTest, SaveIntoMissingFolderFails) {
    PreferenceStore store(folder / "no" / "such" / "folder");
    store.SetString("v", "x");
    EXPECT_FALSE(store.Save());
    // The failed save does not discard the value held in memory.
    EXPECT_EQ(store.GetString("v"), "x");
}

} // namespace

namespace {

// Returns how often the hook was called during one save, or 0 if the save failed, so the caller's
// lower limit catches a failure too.
std::size_t StepsOfOneSave(const fs::path& where, const std::string& value) {
    std::size_t steps = 0;
    PreferenceStore::SetStepHook([&steps](const char*) { ++steps; });
    PreferenceStore store(where);
    store.SetString("v", value);
    const bool saved = store.Save();
    // The hook is shared by all stores and refers to a local variable here, so it must be removed
    // before this function returns.
    PreferenceStore::SetStepHook(nullptr);
    return saved ? steps : 0;
}

// Runs one save in a child process that is killed (SIGKILL, as by a power cut or the system) at the step.
bool KillSaveAt(const fs::path& where, const std::string& value, std::size_t step) {
    // The child works on its own copy of memory, so the hook it sets does not exist in the parent.
    const pid_t child = ::fork();
    if (child == 0) {
        std::size_t seen = 0;
        PreferenceStore::SetStepHook([&seen, step](const char*) {
            // Steps count from 0, so step 0 dies at the first call. SIGKILL cannot be caught: no
            // destructor runs and no cleanup happens.
            if (seen++ == step) {
                ::raise(SIGKILL);
            }
        });
        PreferenceStore store(where);
        store.SetString("v", value);
        // If the save finishes before the chosen step, the child leaves through _exit, which skips
        // the exit handlers and stream buffers inherited from the parent.
        store.Save();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that ended normally gives false, so a step that was never reached fails the test
    // instead of passing unnoticed.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

} // namespace

TEST_F(PreferenceStoreTest, ASaveKilledAtAnyStepLeavesTheOldOrTheNewStoreWhole) {
    // Large enough to be written in dozens of pieces, each a place where a kill can land.
    const std::string newValue(40 * 4096, 'n');
    // A dry run finds out how many steps there are. Its folder number lies well away from the low
    // ones the loop uses, so that the runs do not mix.
    const std::size_t steps = StepsOfOneSave(CaseFolder(1000), newValue);
    // Too few steps would leave the loop with little to test, and 0 stands for a save that failed.
    ASSERT_GE(steps, 30u);
    RecordProperty("steps", static_cast<int>(steps));
    for (std::size_t step = 0; step < steps; ++step) {
        const fs::path where = CaseFolder(step);
        SaveValue(where, "old");
        ASSERT_TRUE(KillSaveAt(where, newValue, step)) << "step " << step;
        // Read by a new store in the parent. A value cut off in the middle would equal neither
        // text, and its size is printed.
        const std::string found = PreferenceStore(where).GetString("v");
        EXPECT_TRUE(found == "old" || found == newValue)
            << "step " << step << ": " << found.size() << " bytes";
        // The lock died with the process: the next save goes through and sweeps the dead save's leftovers.
        SaveValue(where, "after");
        EXPECT_EQ(PreferenceStore(where).GetString("v"), "after") << "step " << step;
        for (const fs::directory_entry& entry : fs::directory_iterator(where)) {
            // Compares only the start of the name, so a temporary file with a longer name counts
            // as a leftover too.
            EXPECT_FALSE(entry.path().filename().string().starts_with("prefs.json.tmp")) << "step " << step;
        }
    }
}

TEST_F(PreferenceStoreTest, TwoGamesSavingIntoOneFolderKeepEachOthersKeys) {
    SaveValue(folder, "shared");
    // Both stores load before either saves, so neither has seen the key the other is about to
    // write.
    PreferenceStore first(folder);
    PreferenceStore second(folder);
    first.SetString("language", "RU");
    second.SetString("slot", "progress");
    ASSERT_TRUE(first.Save());
    // The file now holds a language this store never loaded. Save must add its own changes to what
    // is on disk; writing out only its memory would lose that key.
    ASSERT_TRUE(second.Save());
    // A deletion has to be carried over as well: "v" is still in the file, and merging must not
    // bring it back.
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
    // An flock belongs to the opened file, not to the process, so this one stands in the store's
    // way although both are in the same program.
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    PreferenceStore store(folder);
    store.SetString("v", "new");
    // Has to return at once: a save that waited for the lock would hang here, since the lock is
    // released further down in this same thread.
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(Log::Contains("another game is saving into"));
    // Reading works while the lock is held and still finds the old value.
    EXPECT_EQ(PreferenceStore(folder).GetString("v"), "old");
    ::close(lock);
    // Closing the descriptor released the lock, so the same store can save without the value being
    // set again.
    EXPECT_TRUE(store.Save()) << "the change waits in memory for the next save";
    EXPECT_EQ(PreferenceStore(folder).GetString("v"), "new");
}

TEST_F(PreferenceStoreTest, AReadOnlyStoreTouchesNoFileAndRefusesToSave) {
    Write(folder / "prefs.json", "garbage");
    PreferenceStore store(folder, PreferenceStore::Access::ReadOnly);
    // Setting a value works in memory; only writing it out is refused.
    store.SetString("v", "x");
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(Read(folder / "prefs.json"), "garbage");
    // Only the file written above may exist: no lock, no temporary file and no corrupt copy,
    // although the text is unreadable and a writable store would set it aside.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1);
}
