/*
 * Moves the saved game between the game record and a JSON file, and brings back a set-aside slot.
 * An import passes through reading, parsing, a key check and value validation before the record is
 * touched, so a refusal at any of these steps changes nothing. Failures are logged and give exit
 * code 1.
 */
#include "app/SaveTransfer.h"

#include "engine/core/DataError.h"
#include "engine/data/JsonFile.h"
#include "engine/platform/Log.h"
#include "game/progress/GameData.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

namespace {

using Engine::Log;
using Game::GameData;

const char* const LeftAsItWas = "; the saved game was left as it was";

std::optional<std::string> ReadText(const std::string& file) {
    std::ifstream stream(file, std::ios::binary);
    std::stringstream text;
    // Streaming a buffer that yields no characters sets the fail bit, so an empty file counts as
    // unreadable too.
    if (!stream || !(text << stream.rdbuf())) {
        return std::nullopt;
    }
    return text.str();
}

// Keys of ours only, and at least one: a record that sets nothing would "restore" nothing.
std::optional<std::string> CheckKeys(const nlohmann::json& stored) {
    if (!stored.is_object()) {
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
    // After an unreadable load the record does not hold the player's stored progress, so writing
    // it out would produce a misleading backup.
    if (record->LastLoad() == GameData::LoadOutcome::Unreadable) {
        Log::Error("The saved game cannot be read (" + Log::Shorten(record->LoadProblem()) +
                   "); nothing was exported");
        return 1;
    }
    std::ofstream stream(file, std::ios::binary);
    stream << record->ToStoredJson().dump(2) << "\n";
    // Closing flushes the buffer, so a late write error, such as a full disk, shows in the check
    // below.
    stream.close();
    if (!stream) {
        Log::Error("Cannot write the saved game to " + file);
        return 1;
    }
    Log::Info("Saved game written to " + file);
    return 0;
}

int ImportSave(const std::string& file) {
    const std::optional<std::string> text = ReadText(file);
    if (!text) {
        Log::Error("Cannot read " + file + LeftAsItWas);
        return 1;
    }
    nlohmann::json stored;
    try {
        stored = Engine::ParseJson(*text, file);
    } catch (const Engine::DataError& error) {
        Log::Error(error.what() + std::string(LeftAsItWas));
        return 1;
    }
    if (const std::optional<std::string> problem = CheckKeys(stored)) {
        Log::Error(file + *problem + LeftAsItWas);
        return 1;
    }
    if (const std::optional<std::string> problem = GameData::ValidateStoredJson(stored)) {
        Log::Error(file + ": " + *problem + LeftAsItWas);
        return 1;
    }
    GameData* record = GameData::Instance();
    const nlohmann::ordered_json before = record->ToStoredJson();
    record->ReadStoredJson(stored);
    // Equal content alone is not enough to skip the write: unless the last load succeeded, the
    // match says nothing about the save on disk, so it is still written.
    if (record->ToStoredJson() == before && record->LastLoad() == GameData::LoadOutcome::Loaded) {
        Log::Info(file + " holds the saved game as it is; nothing changed");
        return 0;
    }
    // The record in memory already holds the imported values here; a failure concerns only the
    // stored save.
    if (!record->SaveGame()) {
        Log::Error("The saved game could not be written; " + file + " was not imported");
        return 1;
    }
    Log::Info("Saved game restored from " + file);
    return 0;
}

int RestoreSetAsideSave(int number) {
    GameData::Instance();
    if (const std::optional<std::string> problem = GameData::RestoreSetAside(number)) {
        Log::Error("Cannot restore: " + *problem + LeftAsItWas);
        return 1;
    }
    Log::Info("The saved game set aside as " + std::to_string(number) + " was restored");
    return 0;
}
