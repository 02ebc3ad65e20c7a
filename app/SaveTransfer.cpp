/*
 * Moves the game record between the preference store and a JSON file, and waits for saves to reach
 * the disk. An import passes through reading, parsing, the key check and the value check before
 * the record in memory changes, so a refusal at one of these steps leaves the saved game alone.
 * Import and restore both end in FinishSaving, because their success may be reported only once the
 * store has finished writing. They take the store from the current Runtime, which must therefore
 * exist before they are called.
 */
#include "app/SaveTransfer.h"

#include "engine/Runtime.h"
#include "engine/core/DataError.h"
#include "engine/data/JsonFile.h"
#include "engine/platform/FileRead.h"
#include "engine/platform/FileWrite.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/progress/GameData.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

namespace {

using Engine::Log;
using Game::GameData;

// Starts with a semicolon because it is joined straight onto the end of a problem's text.
const char* const LeftAsItWas = "; the saved game was left as it was";
// Long enough to slip in between another game's saves many times over, short enough that quitting never
// seems to hang.
constexpr std::chrono::milliseconds ExitWait{2000};

// Keys of ours only, and at least one: a record that sets nothing would "restore" nothing.
std::optional<std::string> CheckKeys(const nlohmann::json& stored) {
    // Settled before the loop, since items() would also walk an array, giving its indices as keys.
    if (!stored.is_object()) {
        // The texts returned here begin with a colon, as the caller puts the file name directly in
        // front: "save.json: /: the record is not a JSON object".
        return std::string(": /: the record is not a JSON object");
    }
    const std::vector<std::string> known = GameData::StoredKeys();
    for (const auto& [key, value] : stored.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            return ": /" + Log::Shorten(key, 60) + ": not a field of the saved game";
        }
    }
    if (stored.empty()) {
        return std::string(": /: the record holds no field of the saved game");
    }
    return std::nullopt;
}

} // namespace

int ExportSave(const std::string& file) {
    const GameData* record = GameData::Instance();
    // Refused before the file is opened for writing, so an earlier export under the same name
    // survives.
    if (record->LastLoad() == GameData::LoadOutcome::Unreadable) {
        Log::Error("The saved game cannot be read (" + Log::Shorten(record->LoadProblem()) +
                   "); nothing was exported");
        return 1;
    }
    if (const std::optional<std::string> problem =
            Engine::WriteWholeFile(file, record->ToStoredJson().dump(2) + "\n")) {
        Log::Error("Cannot write the saved game to " + file + ": " + *problem);
        return 1;
    }
    Log::Info("Saved game written to " + file);
    return 0;
}

int ImportSave(const std::string& file) {
    std::string text;
    try {
        text = Engine::ReadRegularFile(file, Engine::FileLimits::Record);
    } catch (const Engine::FileReadError& error) {
        Log::Error("Cannot read " + file + ": " + error.what() + LeftAsItWas);
        return 1;
    }
    nlohmann::json stored;
    try {
        stored = Engine::ParseJson(text, file);
    } catch (const Engine::DataError& error) {
        // Both parts are C strings, so one has to become a std::string before they can be joined.
        Log::Error(error.what() + std::string(LeftAsItWas));
        return 1;
    }
    if (const std::optional<std::string> problem = CheckKeys(stored)) {
        Log::Error(file + *problem + LeftAsItWas);
        return 1;
    }
    // Runs after the key check, so the values looked at here all belong to known fields.
    if (const std::optional<std::string> problem = GameData::ValidateStoredJson(stored)) {
        Log::Error(file + ": " + *problem + LeftAsItWas);
        return 1;
    }
    GameData* record = GameData::Instance();
    // Taken before the import so that the record's own output is compared with itself; the file's
    // layout and order of keys then make no difference.
    const nlohmann::ordered_json before = record->ToStoredJson();
    record->ReadStoredJson(stored);
    // Equality alone does not end the import: with any load outcome other than Loaded the record
    // is written even when nothing in it changed.
    if (record->ToStoredJson() == before && record->LastLoad() == GameData::LoadOutcome::Loaded) {
        Log::Info(file + " holds the saved game as it is; nothing changed");
        return 0;
    }
    // The wait is reached only when SaveGame succeeded; either failure ends the import with 1.
    if (!record->SaveGame() || !FinishSaving(Engine::Runtime::Current().Prefs())) {
        Log::Error("The saved game could not be written; " + file + " was not imported");
        return 1;
    }
    Log::Info("Saved game restored from " + file);
    return 0;
}

int RestoreSetAsideSave(int number) {
    // Called for its effect and not its result: the record is made before the static
    // RestoreSetAside runs.
    GameData::Instance();
    if (const std::optional<std::string> problem = GameData::RestoreSetAside(number)) {
        Log::Error("Cannot restore: " + *problem + LeftAsItWas);
        return 1;
    }
    if (!FinishSaving(Engine::Runtime::Current().Prefs())) {
        Log::Error(std::string("Cannot restore: the restored game could not be written") + LeftAsItWas);
        return 1;
    }
    Log::Info("The saved game set aside as " + std::to_string(number) + " was restored");
    return 0;
}

bool FinishSaving(Engine::PreferenceStore& prefs) {
    if (prefs.Finish(ExitWait)) {
        return true;
    }
    // Whole seconds by integer division: 2000 ms is reported as 2 s, but 1500 ms would read as 1
    // s.
    Log::Error("Progress was not saved: " + prefs.LastProblem() + " (waited " +
               std::to_string(ExitWait.count() / 1000) + " s before quitting)");
    return false;
}
