/*
 * Keeps the player's record and carries it between its fields and one enciphered string in the
 * preference store. A load deciphers, parses, validates and then assigns; a save turns the fields
 * into JSON, enciphers it and stores it, and the StoredFields table drives both directions. A slot
 * that cannot be read is first kept under a numbered key, then the backup and earlier kept slots
 * are tried, and a new game starts if none can be read. After either start the level list is
 * matched against the number of level scenes in the build.
 */
#include "game/progress/GameData.h"

#include "common/Crypto.h"
#include "engine/Runtime.h"
#include "engine/core/Assert.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "engine/data/JsonFile.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <stdexcept>
#include <variant>

namespace Game {

using Engine::Log;
using Engine::Runtime;

Engine::Handle<GameData> GameData::instance;
// Failures since the last good save: SaveGame adds one when building or enciphering the record
// throws and goes back to 0 on success. A read-only run leaves it alone.
int GameData::failedSaves = 0;

namespace {

// The cipher settings of the slot: the same on every save and load.
struct SlotCipher {
    // FromSettings fills the three non-static strings by position, so their order here must stay
    // pass, sol, initVec. The static constants between them take no part in that.
    std::string pass;
    std::string sol;
    // The constants go into enciphering and deciphering alike, so a slot written before a change
    // to them would not read back after it.
    static constexpr const char* cryptographicAlgorithm = "SHA1";
    static constexpr int passIter = 2;
    std::string initVec;
    static constexpr int keySize = 256;

    // The settings are read anew on each call and not cached, so a corrected value counts from the
    // next load or save.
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
    // Tells apart the settings a slot failed under from today's, without keeping them in the clear.
    std::string Fingerprint() const {
        static const char* digits = "0123456789abcdef";
        std::string text;
        // The initialisation vector is joined to the pass so that a change in either shows in the
        // result, and the line break between them keeps "ab" with "c" apart from "a" with "bc".
        // Each derived byte becomes two hex digits, high half first: 0xA7 gives "a7".
        for (const unsigned char byte :
             Common::Crypto::DeriveKey(pass + "\n" + initVec, sol, cryptographicAlgorithm, passIter, 8)) {
            text += digits[byte >> 4];
            text += digits[byte & 15];
        }
        return text;
    }
};

// A slot deciphered and checked, or why it cannot be read.
struct DecodedSlot {
    // Holds the record only while problem is empty; callers test problem before they use it.
    nlohmann::json record;
    std::string problem;
};

// Failures of the cipher, the parser and the validation all come back as the problem text, so a
// caller can go on to the next copy without catching anything.
DecodedSlot DecodeSlot(const std::string& slot) {
    try {
        const std::string text = SlotCipher::FromSettings().Decrypt(slot);
        // An empty text counts as a record without fields, not as a parse error. Reading it
        // assigns nothing, and EnsurePlayableLevels later fills in the levels.
        nlohmann::json record =
            text.empty() ? nlohmann::json::object() : Engine::ParseJson(text, "the record");
        if (const std::optional<std::string> problem = GameData::ValidateStoredJson(record)) {
            return {{}, *problem};
        }
        return {std::move(record), {}};
    } catch (const std::exception& error) {
        return {{}, error.what()};
    }
}

std::string SetAsideKey(int number) {
    return GameData::UnreadableKeyPrefix + std::to_string(number);
}

// The suffix also keeps this key out of SetAsideNumbers, which wants nothing but a number after
// the prefix.
std::string FingerprintKey(int number) {
    return SetAsideKey(number) + ".cipher";
}

// The numbers of the set-aside slots, highest (newest) first.
std::vector<int> SetAsideNumbers(const Engine::PreferenceStore& prefs) {
    const std::string prefix = GameData::UnreadableKeyPrefix;
    std::vector<int> numbers;
    for (const std::string& key : prefs.Keys()) {
        if (!key.starts_with(prefix)) {
            continue;
        }
        const std::string digits = key.substr(prefix.size());
        int number = 0;
        // The number must run to the end of the key: "12" is taken, while "12.cipher" stops at the
        // dot and is skipped. Zero, negative numbers and those too large for an int are left out
        // as well.
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (error == std::errc() && end == digits.data() + digits.size() && number > 0) {
            numbers.push_back(number);
        }
    }
    // Sorting through reverse iterators leaves the highest number in front: 1, 3, 2 becomes 3, 2,
    // 1. The code that picks the next free number relies on front() being the highest.
    std::sort(numbers.rbegin(), numbers.rend());
    return numbers;
}

// A slot set aside under the settings in use now would fail the same way again.
bool WorthRetrying(const Engine::PreferenceStore& prefs, int number) {
    return prefs.GetString(FingerprintKey(number)) != SlotCipher::FromSettings().Fingerprint();
}

using LevelList = std::vector<GameData::Level>;
using StoredMember = std::variant<int GameData::*, bool GameData::*, LevelList GameData::*>;

// The stored fields, in the order the stored JSON lists them.
const std::array<std::pair<const char*, StoredMember>, 16> StoredFields = {{
    {"backgroundStyle", &GameData::backgroundStyle},
    {"curSoloLevel", &GameData::curSoloLevel},
    {"curTwoPlayersLevel", &GameData::curTwoPlayersLevel},
    {"Levels", &GameData::Levels},
    {"Music", &GameData::Music},
    {"Sound", &GameData::Sound},
    {"joyOnLeft", &GameData::joyOnLeft},
    {"joystickFloating", &GameData::joystickFloating},
    {"joystickSize", &GameData::joystickSize},
    {"healBoosters", &GameData::healBoosters},
    {"weaponBoosters", &GameData::weaponBoosters},
    {"powerBoosters", &GameData::powerBoosters},
    {"screenEffects", &GameData::screenEffects},
    {"controlHintShown", &GameData::controlHintShown},
    {"slowMotion", &GameData::slowMotion},
    {"haptics", &GameData::haptics},
}};

// Level names are "Level" and a number; anything far longer is not ours.
constexpr size_t MaxLevelNameLength = 64;

// Both ends are allowed values.
struct IntRange {
    int64_t min;
    int64_t max;
};

// A key not named here gets the booster range. The switches and the level list get it too, but
// CheckField does not judge them by it. A new int field needs its own branch unless 0 to
// MaxBoosters suits it.
IntRange RangeOf(const std::string& key) {
    if (key == "backgroundStyle") {
        return {0, GameData::MaxStyle};
    }
    if (key == "joystickSize") {
        return {GameData::JoystickSmall, GameData::JoystickLarge};
    }
    // These are indexes into the level list, hence one less than the most levels. The length of
    // the stored list itself is not looked at.
    if (key == "curSoloLevel" || key == "curTwoPlayersLevel") {
        return {0, GameData::MaxLevels - 1};
    }
    if (key == "slowMotion") {
        return {GameData::slowMotionEvery, GameData::slowMotionNone};
    }
    return {0, GameData::MaxBoosters};
}

bool FitsInt(const nlohmann::json& value, const IntRange& range) {
    // The unsigned test must come before the conversion to int64_t: 18446744073709551615 would
    // otherwise turn into -1 before its range is checked. A number written with a fraction, even
    // 2.0, is not an integer and is refused.
    if (!value.is_number_integer() || (value.is_number_unsigned() && value.get<uint64_t>() > INT32_MAX)) {
        return false;
    }
    return value.get<int64_t>() >= range.min && value.get<int64_t>() <= range.max;
}

// Throws std::invalid_argument with the place in its text, such as "Levels"[2].locked, and
// ValidateStoredJson turns that into its result.
void CheckLevel(const nlohmann::json& level, size_t index) {
    const std::string where = "\"Levels\"[" + std::to_string(index) + "]";
    if (!level.is_object()) {
        throw std::invalid_argument(where + " is not an object");
    }
    // A missing key is accepted, since ReadLevel falls back to the default for it. A key that is
    // present with null is refused.
    for (const char* key : {"locked", "onePlayer", "twoPlayers"}) {
        if (level.contains(key) && !level[key].is_boolean()) {
            throw std::invalid_argument(where + "." + key + " is not true or false");
        }
    }
    if (level.contains("name") &&
        (!level["name"].is_string() || level["name"].get<std::string>().size() > MaxLevelNameLength)) {
        throw std::invalid_argument(where + ".name is not a level name");
    }
}

// The type of the member the table points to picks the test: a range for int, true or false for
// bool, a bounded array for the level list. A new kind of member needs a branch here, in the
// message below, in AssignField and in FieldToJson.
void CheckField(const char* key, const StoredMember& member, const nlohmann::json& value) {
    const IntRange range = RangeOf(key);
    const bool fits = std::visit(
        [&value, &range](auto pointer) {
            using Value = std::remove_reference_t<decltype(std::declval<GameData&>().*pointer)>;
            if constexpr (std::is_same_v<Value, int>) {
                return FitsInt(value, range);
            } else if constexpr (std::is_same_v<Value, bool>) {
                return value.is_boolean();
            } else {
                // Only the shape and length are tested here; the levels themselves are checked one
                // by one further down.
                return value.is_array() && value.size() <= static_cast<size_t>(GameData::MaxLevels);
            }
        },
        member);
    if (!fits) {
        const bool isInt = std::holds_alternative<int GameData::*>(member);
        throw std::invalid_argument(
            std::string("\"") + key + "\" " +
            (isInt ? "must be a whole number from " + std::to_string(range.min) + " to " +
                         std::to_string(range.max)
             : std::holds_alternative<bool GameData::*>(member)
                 ? std::string("must be true or false")
                 : "must be a list of at most " + std::to_string(GameData::MaxLevels) + " levels"));
    }
    // Reached only when the value fits its member, so an array here is the level list.
    if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i) {
            CheckLevel(value[i], i);
        }
    }
}

// Expects a level that CheckLevel has accepted: value() gives the default for a missing key but
// throws on one of the wrong type.
GameData::Level ReadLevel(const nlohmann::json& stored) {
    GameData::Level level;
    level.name = stored.value("name", level.name);
    level.locked = stored.value("locked", level.locked);
    level.onePlayer = stored.value("onePlayer", level.onePlayer);
    level.twoPlayers = stored.value("twoPlayers", level.twoPlayers);
    return level;
}

// Does no checking of its own; ReadStoredJson validates the whole record before the first call.
void AssignField(GameData& record, const StoredMember& member, const nlohmann::json& value) {
    std::visit(
        [&](auto pointer) {
            using Value = std::remove_reference_t<decltype(record.*pointer)>;
            if constexpr (std::is_same_v<Value, LevelList>) {
                // Built aside and then moved in, so the stored list replaces the old one and is
                // not merged with it: two stored levels over five leave two.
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
    // The return type is spelled out because std::visit needs the same type from each alternative,
    // while the branches yield a list, an int or a bool.
    return std::visit(
        [&record](auto pointer) -> nlohmann::ordered_json {
            using Value = std::remove_cvref_t<decltype(record.*pointer)>;
            if constexpr (std::is_same_v<Value, LevelList>) {
                nlohmann::ordered_json levels = nlohmann::ordered_json::array();
                for (const GameData::Level& level : record.*pointer) {
                    // Each inner pair starts with a string, so the JSON library makes an object of
                    // the braces, not an array of arrays.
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
    // A loaded record may come from a build with fewer levels, so it is topped up, while a new
    // game already has the full list. EnsurePlayableLevels comes last because it judges the
    // outcome of both paths.
    if (LoadGame()) {
        CheckLevels();
    } else {
        StartNewGame();
    }
    EnsurePlayableLevels();
}

int GameData::LevelSceneCount() const {
    // Held at 0 because callers turn the count into a size_t, where a negative number would become
    // a huge one.
    return std::max(0, Runtime::Current().Scenes().SceneCount() - nonLevelScenes);
}

// Every level of the build is offered in both lists; a level record of the build starts locked.
GameData::Level GameData::BuildLevel(int index) {
    // Numbering starts at 0, so the first level is "Level0".
    return {"Level" + std::to_string(index), true, true, true};
}

// Replaces the level list, unlocks the first level, sets one booster of each kind and saves at
// once. Other fields, such as the sound switches and the current levels, stay as they are.
void GameData::StartNewGame() {
    const int count = LevelSceneCount();
    Levels.assign(static_cast<size_t>(count), Level{});
    for (int i = 0; i < count; ++i) {
        Levels[static_cast<size_t>(i)] = BuildLevel(i);
    }
    if (!Levels.empty()) {
        Levels.front().locked = false;
    }
    healBoosters = weaponBoosters = powerBoosters = 1;
    SaveGame();
}

void GameData::CheckLevels() {
    const size_t count = static_cast<size_t>(LevelSceneCount());
    // Levels are only ever added here: a record of ten levels in a build with eight keeps all ten,
    // and nothing is saved.
    if (Levels.size() >= count) {
        return;
    }
    // A record without a single level holds no progress: it gets a new game's stock, never less than it had.
    if (Levels.empty()) {
        for (int* stock : {&healBoosters, &weaponBoosters, &powerBoosters}) {
            *stock = std::max(*stock, 1);
        }
    }
    // Levels an update adds come as the build has them, in both lists; the stock a player earned stays.
    for (size_t i = Levels.size(); i < count; ++i) {
        // Five records in a build with eight level scenes gain "Level5" to "Level7", all locked.
        // After an empty list the first level is locked too, which EnsurePlayableLevels puts
        // right.
        Levels.push_back(BuildLevel(static_cast<int>(i)));
    }
    SaveGame();
}

// A record that ends its start-up with fewer levels than scenes or with the first level locked
// (an empty slot under "Saved", a stored empty list) would leave the campaign unplayable.
void GameData::EnsurePlayableLevels() {
    const size_t count = static_cast<size_t>(LevelSceneCount());
    // An empty list gets through only when the build has no level scenes either, since its size
    // must reach count first.
    if (Levels.size() >= count && (Levels.empty() || !Levels.front().locked)) {
        return;
    }
    // Does nothing when the list is long enough and only its first level is locked; the unlocking
    // below deals with that case.
    CheckLevels();
    RB_ASSERT(Levels.size() >= count, "after the check every level scene has a record");
    if (!Levels.empty()) {
        Levels.front().locked = false;
    }
    Log::Warning("The saved level list had no playable first level; level 0 was unlocked");
    // CheckLevels may have saved already, but that was before the first level was unlocked.
    SaveGame();
}

// True means the fields now hold a stored record, whether from the slot, the backup or a slot set
// aside; false sends OnCreate to a new game. lastLoad_ tells which it was.
bool GameData::LoadGame() {
    Engine::PreferenceStore& prefs = Runtime::Current().Prefs();
    // The presence of SavedKey decides, not the slot: a slot without it counts as nothing saved
    // and is not read.
    if (!prefs.HasKey(SavedKey)) {
        lastLoad_ = LoadOutcome::NothingSaved;
        return false;
    }
    const std::string slot = prefs.GetString(SlotKey);
    const DecodedSlot decoded = DecodeSlot(slot);
    if (decoded.problem.empty()) {
        ReadStoredJson(decoded.record);
        lastLoad_ = LoadOutcome::Loaded;
        NoteReadableSetAsideSlots();
        return true;
    }
    // Must come before the restore attempts, because the save after a successful one overwrites
    // SlotKey. A slot newly kept here carries the fingerprint of today's settings, so
    // RestoreFromSetAside passes over it.
    KeepUnreadableSlot(slot, decoded.problem);
    if (RestoreFromBackup(slot) || RestoreFromSetAside()) {
        // The restored record goes back into the slot at once, with the unreadable one kept beside it.
        SaveGame();
        return true;
    }
    // The reason kept is the slot's own, not that of the backup or of an older copy.
    loadProblem_ = decoded.problem;
    lastLoad_ = LoadOutcome::Unreadable;
    Log::Error("No readable copy of the saved game was found; a new game was started");
    return false;
}

// The backup file holds the slot as it was before the last save: older progress beats a new game.
bool GameData::RestoreFromBackup(const std::string& unreadable) {
    const std::optional<std::string> backup = Runtime::Current().Prefs().BackupString(SlotKey);
    // A backup equal to the slot would fail for the same reason, so it is not deciphered again.
    if (!backup || *backup == unreadable) {
        return false;
    }
    const DecodedSlot decoded = DecodeSlot(*backup);
    if (!decoded.problem.empty()) {
        return false;
    }
    ReadStoredJson(decoded.record);
    lastLoad_ = LoadOutcome::FromBackup;
    Log::Warning("The saved game was restored from the copy made before the last save");
    return true;
}

// A slot set aside under other settings (a wrong initialisation vector since corrected) may read now.
bool GameData::RestoreFromSetAside() {
    Engine::PreferenceStore& prefs = Runtime::Current().Prefs();
    // Newest first: the first one that can be read is restored and the others stay where they are.
    for (const int number : SetAsideNumbers(prefs)) {
        if (!WorthRetrying(prefs, number)) {
            continue;
        }
        const DecodedSlot decoded = DecodeSlot(prefs.GetString(SetAsideKey(number)));
        if (decoded.problem.empty()) {
            ReadStoredJson(decoded.record);
            // The slot and its fingerprint go together. The record now lives in the fields, and
            // LoadGame writes it to the main slot next.
            prefs.DeleteKey(SetAsideKey(number));
            prefs.DeleteKey(FingerprintKey(number));
            lastLoad_ = LoadOutcome::FromSetAside;
            Log::Warning("The saved game set aside as " + std::to_string(number) +
                         " can be read with the current settings and was restored");
            return true;
        }
    }
    return false;
}

// Only logs; the slot just loaded stays in force and bringing an older one back is left to the
// player. Slots that failed under today's settings are passed over without deciphering them again.
void GameData::NoteReadableSetAsideSlots() const {
    const Engine::PreferenceStore& prefs = Runtime::Current().Prefs();
    for (const int number : SetAsideNumbers(prefs)) {
        if (WorthRetrying(prefs, number) &&
            DecodeSlot(prefs.GetString(SetAsideKey(number))).problem.empty()) {
            Log::Info("The saved game set aside as " + std::to_string(number) +
                      " can be read now; --save-restore-aside " + std::to_string(number) + " brings it back");
        }
    }
}

void GameData::KeepUnreadableSlot(const std::string& slot, const std::string& reason) {
    Engine::PreferenceStore& prefs = Runtime::Current().Prefs();
    const std::string why = "The saved game could not be read (" + Engine::Log::Shorten(reason) + ")";
    // The same unreadable slot can turn up at several starts; comparing it with those already kept
    // avoids storing it again under a new number.
    for (const int number : SetAsideNumbers(prefs)) {
        if (prefs.GetString(SetAsideKey(number)) == slot) {
            Log::Error(why + "; it is already kept as " + std::to_string(number));
            return;
        }
    }
    // One above the highest number, so gaps are not filled: with 1 and 4 kept the next is 5, and
    // with none it is 1.
    const int number = SetAsideNumbers(prefs).empty() ? 1 : SetAsideNumbers(prefs).front() + 1;
    prefs.SetString(SetAsideKey(number), slot);
    // WorthRetrying compares this with the current settings, so the slot is left alone until one
    // of them changes.
    prefs.SetString(FingerprintKey(number), SlotCipher::FromSettings().Fingerprint());
    Log::Error(why + "; it was kept under \"" + SetAsideKey(number) + "\"");
}

// Returns nothing on success, otherwise a message saying why the restore did not happen.
std::optional<std::string> GameData::RestoreSetAside(int number) {
    Engine::PreferenceStore& prefs = Runtime::Current().Prefs();
    if (!prefs.HasKey(SetAsideKey(number))) {
        std::string known;
        for (const int kept : SetAsideNumbers(prefs)) {
            // The numbers come highest first and each goes in front of the text so far, so 3, 2, 1
            // reads "1, 2, 3".
            known = std::to_string(kept) + (known.empty() ? "" : ", ") + known;
        }
        return "no saved game is set aside as " + std::to_string(number) +
               (known.empty() ? " (none is)" : " (set aside: " + known + ")");
    }
    const std::string slot = prefs.GetString(SetAsideKey(number));
    // Deciphered and checked before anything is changed, so a slot that cannot be read leaves both
    // the store and the current record as they were.
    const DecodedSlot decoded = DecodeSlot(slot);
    if (!decoded.problem.empty()) {
        return "the saved game set aside as " + std::to_string(number) +
               " cannot be read with the current settings (" + Engine::Log::Shorten(decoded.problem) + ")";
    }
    GameData* record = Instance();
    // The record it replaces is kept the same way, so a restore can itself be undone.
    const std::string replaced = prefs.GetString(SlotKey);
    // Removed before the next number is chosen, so a freed highest number is used again: with 1
    // and 2 kept, restoring 2 keeps the replaced record as 2, while restoring 1 keeps it as 3.
    prefs.DeleteKey(SetAsideKey(number));
    prefs.DeleteKey(FingerprintKey(number));
    if (!replaced.empty()) {
        const int keptAs = SetAsideNumbers(prefs).empty() ? 1 : SetAsideNumbers(prefs).front() + 1;
        // No fingerprint goes with it: that marks the settings a slot failed under, and this one
        // was replaced, not found unreadable.
        prefs.SetString(SetAsideKey(keptAs), replaced);
        Log::Info("The saved game it replaces was kept as " + std::to_string(keptAs));
    }
    record->ReadStoredJson(decoded.record);
    if (!record->SaveGame()) {
        return "the restored game could not be saved";
    }
    return std::nullopt;
}

// Saves the fields of Instance(), whichever object the call is made through. True means the slot
// was handed to the store, not that it has reached the disk.
bool GameData::SaveGame() {
    const GameData* record = Instance();
    Engine::PreferenceStore& prefs = Runtime::Current().Prefs();
    // A run that only reads the saved game (an export) writes nothing, by design.
    if (prefs.ReadOnly()) {
        return false;
    }
    std::string slot;
    try {
        // The whole slot is built before the store is touched, so a failure leaves the previous
        // one in place.
        slot = SlotCipher::FromSettings().Encrypt(record->ToStoredJson().dump());
    } catch (const std::exception& error) {
        ++failedSaves;
        Log::Error(std::string("The game could not be saved (") + error.what() +
                   "); the next save tries again");
        return false;
    }
    prefs.SetString(SlotKey, slot);
    // LoadGame looks only at whether this key exists, not at its value.
    prefs.SetString(SavedKey, "True");
    // Written off the frame: the store keeps trying until it is on disk, and says so at exit if it never was.
    prefs.SaveInBackground();
    failedSaves = 0;
    return true;
}

std::vector<std::string> GameData::StoredKeys() {
    std::vector<std::string> keys;
    for (const auto& [key, member] : StoredFields) {
        keys.emplace_back(key);
    }
    return keys;
}

// Field names come out in the order of the table, as ordered_json keeps the order of insertion.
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
        // A field the record lacks keeps its present value, so a record stored before a field was
        // added still loads.
        if (stored.contains(key)) {
            AssignField(*this, member, stored[key]);
        }
    }
}

// Reports the first problem in table order and changes nothing. Missing fields and names the table
// does not know are no problem, so an empty object is valid.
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
