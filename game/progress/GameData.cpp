#include "game/progress/GameData.h"

#include "common/Crypto.h"
#include "engine/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"

#include <array>
#include <climits>
#include <stdexcept>
#include <variant>

namespace Game {

using Engine::Log;
using Engine::Runtime;

Engine::Handle<GameData> GameData::instance;

namespace {

// The cipher settings of the slot: the same on every save and load.
struct SlotCipher {
    std::string pass;
    std::string sol;
    static constexpr const char* cryptographicAlgorithm = "SHA1";
    static constexpr int passIter = 2;
    std::string initVec;
    static constexpr int keySize = 256;

    static SlotCipher FromSettings() {
        const Engine::Settings& settings = Runtime::Current().GetSettings();
        return {settings.GetString("save.pass"), settings.GetString("save.salt"),
                settings.GetString("save.iv")};
    }
    std::string Encrypt(const std::string& text) const {
        return Common::Crypto::Encrypt(text, pass, sol, cryptographicAlgorithm, passIter, initVec, keySize);
    }
    std::string Decrypt(const std::string& text) const {
        return Common::Crypto::Decrypt(text, pass, sol, cryptographicAlgorithm, passIter, initVec, keySize);
    }
};

using LevelList = std::vector<GameData::Level>;
using StoredMember = std::variant<int GameData::*, bool GameData::*, LevelList GameData::*>;

// The stored fields, in the order the stored JSON lists them.
const std::array<std::pair<const char*, StoredMember>, 10> StoredFields = {{
    {"backgroundStyle", &GameData::backgroundStyle},
    {"curSoloLevel", &GameData::curSoloLevel},
    {"curTwoPlayersLevel", &GameData::curTwoPlayersLevel},
    {"Levels", &GameData::Levels},
    {"Music", &GameData::Music},
    {"Sound", &GameData::Sound},
    {"joyOnLeft", &GameData::joyOnLeft},
    {"healBoosters", &GameData::healBoosters},
    {"weaponBoosters", &GameData::weaponBoosters},
    {"powerBoosters", &GameData::powerBoosters},
}};

bool FitsInt(const nlohmann::json& value) {
    return value.is_number_integer() && value.get<int64_t>() >= INT32_MIN &&
           value.get<int64_t>() <= INT32_MAX;
}

void CheckLevel(const nlohmann::json& level, size_t index) {
    const std::string where = "\"Levels\"[" + std::to_string(index) + "]";
    if (!level.is_object()) {
        throw std::invalid_argument(where + " is not an object");
    }
    for (const char* key : {"locked", "onePlayer", "twoPlayers"}) {
        if (level.contains(key) && !level[key].is_boolean()) {
            throw std::invalid_argument(where + "." + key + " is not true or false");
        }
    }
    if (level.contains("name") && !level["name"].is_string()) {
        throw std::invalid_argument(where + ".name is not a text");
    }
}

void CheckField(const char* key, const StoredMember& member, const nlohmann::json& value) {
    const bool fits = std::visit(
        [&value](auto pointer) {
            using Value = std::remove_reference_t<decltype(std::declval<GameData&>().*pointer)>;
            if constexpr (std::is_same_v<Value, int>) {
                return FitsInt(value);
            } else if constexpr (std::is_same_v<Value, bool>) {
                return value.is_boolean();
            } else {
                return value.is_array();
            }
        },
        member);
    if (!fits) {
        throw std::invalid_argument(std::string("\"") + key + "\" has the wrong type");
    }
    if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i) {
            CheckLevel(value[i], i);
        }
    }
}

GameData::Level ReadLevel(const nlohmann::json& stored) {
    GameData::Level level;
    level.name = stored.value("name", level.name);
    level.locked = stored.value("locked", level.locked);
    level.onePlayer = stored.value("onePlayer", level.onePlayer);
    level.twoPlayers = stored.value("twoPlayers", level.twoPlayers);
    return level;
}

void AssignField(GameData& record, const StoredMember& member, const nlohmann::json& value) {
    std::visit(
        [&](auto pointer) {
            using Value = std::remove_reference_t<decltype(record.*pointer)>;
            if constexpr (std::is_same_v<Value, LevelList>) {
                LevelList levels;
                for (const nlohmann::json& level : value) {
                    levels.push_back(ReadLevel(level));
                }
                record.*pointer = std::move(levels);
            } else {
                record.*pointer = value.get<Value>();
            }
        },
        member);
}

nlohmann::ordered_json FieldToJson(const GameData& record, const StoredMember& member) {
    return std::visit(
        [&record](auto pointer) -> nlohmann::ordered_json {
            using Value = std::remove_cvref_t<decltype(record.*pointer)>;
            if constexpr (std::is_same_v<Value, LevelList>) {
                nlohmann::ordered_json levels = nlohmann::ordered_json::array();
                for (const GameData::Level& level : record.*pointer) {
                    levels.push_back({{"name", level.name},
                                      {"locked", level.locked},
                                      {"onePlayer", level.onePlayer},
                                      {"twoPlayers", level.twoPlayers}});
                }
                return levels;
            } else {
                return record.*pointer;
            }
        },
        member);
}

} // namespace

GameData* GameData::Instance() {
    return Engine::Singleton::Locate(instance, "GameData", Engine::Singleton::Made::Silently);
}

void GameData::OnCreate() {
    GetScene().KeepAcrossLoads(&Object());
    if (GetScene().FindAll<GameData>().size() >= 2) {
        GetScene().Remove(&Object());
    }
    if (LoadGame()) {
        CheckLevels();
    } else {
        StartNewGame();
    }
    EnsurePlayableLevels();
}

int GameData::LevelSceneCount() const {
    return std::max(0, Runtime::Current().Scenes().SceneCount() - nonLevelScenes);
}

void GameData::StartNewGame() {
    const int count = LevelSceneCount();
    Levels.assign(static_cast<size_t>(count), Level{});
    for (int i = 0; i < count; ++i) {
        Levels[static_cast<size_t>(i)] = {"Level" + std::to_string(i), true, true, true};
    }
    if (!Levels.empty()) {
        Levels.front().locked = false;
    }
    healBoosters = weaponBoosters = powerBoosters = 1;
    SaveGame();
}

void GameData::CheckLevels() {
    const size_t count = static_cast<size_t>(LevelSceneCount());
    if (Levels.size() >= count) {
        return;
    }
    for (size_t i = Levels.size(); i < count; ++i) {
        Levels.push_back({"Level" + std::to_string(i), true, true, false});
    }
    healBoosters = weaponBoosters = powerBoosters = 1;
    SaveGame();
}

// A record that ends its start-up with fewer levels than scenes or with the first level locked
// (an empty slot under "Saved", a stored empty list) would leave the campaign unplayable.
void GameData::EnsurePlayableLevels() {
    const size_t count = static_cast<size_t>(LevelSceneCount());
    if (Levels.size() >= count && (Levels.empty() || !Levels.front().locked)) {
        return;
    }
    CheckLevels();
    if (!Levels.empty()) {
        Levels.front().locked = false;
    }
    Log::Warning("The saved level list had no playable first level; level 0 was unlocked");
    SaveGame();
}

bool GameData::LoadGame() {
    Engine::PreferenceStore& prefs = Runtime::Current().Prefs();
    if (!prefs.HasKey(SavedKey)) {
        return false;
    }
    const std::string slot = prefs.GetString(SlotKey);
    try {
        const std::string text = SlotCipher::FromSettings().Decrypt(slot);
        if (!text.empty()) {
            ReadStoredJson(nlohmann::json::parse(text));
        }
    } catch (const std::exception& error) {
        KeepUnreadableSlot(slot, error.what());
        return false;
    }
    return true;
}

void GameData::KeepUnreadableSlot(const std::string& slot, const std::string& reason) {
    Engine::PreferenceStore& prefs = Runtime::Current().Prefs();
    int number = 1;
    while (prefs.HasKey(UnreadableKeyPrefix + std::to_string(number))) {
        ++number;
    }
    const std::string key = UnreadableKeyPrefix + std::to_string(number);
    prefs.SetString(key, slot);
    Log::Error("The saved game could not be read (" + reason + "); it was kept under \"" + key +
               "\" and a new game was started");
}

void GameData::SaveGame() {
    const GameData* record = Instance();
    std::string slot;
    try {
        slot = SlotCipher::FromSettings().Encrypt(record->ToStoredJson().dump());
    } catch (const std::exception& error) {
        Log::Error(std::string("The game could not be saved: ") + error.what());
        return;
    }
    Engine::PreferenceStore& prefs = Runtime::Current().Prefs();
    prefs.SetString(SlotKey, slot);
    prefs.SetString(SavedKey, "True");
    prefs.Save();
}

nlohmann::ordered_json GameData::ToStoredJson() const {
    nlohmann::ordered_json stored = nlohmann::ordered_json::object();
    for (const auto& [key, member] : StoredFields) {
        stored[key] = FieldToJson(*this, member);
    }
    return stored;
}

// Checks every field before it changes any, so a record with one bad field changes nothing.
void GameData::ReadStoredJson(const nlohmann::json& stored) {
    if (const std::optional<std::string> problem = ValidateStoredJson(stored)) {
        throw std::invalid_argument(*problem);
    }
    for (const auto& [key, member] : StoredFields) {
        if (stored.contains(key)) {
            AssignField(*this, member, stored[key]);
        }
    }
}

std::optional<std::string> GameData::ValidateStoredJson(const nlohmann::json& stored) {
    if (!stored.is_object()) {
        return "the record is not a JSON object";
    }
    try {
        for (const auto& [key, member] : StoredFields) {
            if (stored.contains(key)) {
                CheckField(key, member, stored[key]);
            }
        }
    } catch (const std::invalid_argument& error) {
        return error.what();
    }
    return std::nullopt;
}

} // namespace Game
