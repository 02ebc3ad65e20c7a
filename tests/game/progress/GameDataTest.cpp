/*
 * Drives the saved progress record through a real runtime over a preference folder, from a first
 * launch to damaged slots and a contended save. Tests prepare the "GameData" slot, mostly as
 * encrypted JSON, and then call GameData::Instance(); its first call in a runtime loads the
 * record, so build list, slot and cipher settings must be in place before it. Restart() replaces
 * the runtime but keeps the folder, which shows what was really written. A separate table checks
 * ValidateStoredJson() on plain JSON.
 */
#include "tests/support/RuntimeFixture.h"

#include "app/Layers.h"
#include "common/Crypto.h"
#include "engine/platform/PreferenceStore.h"
#include "game/progress/GameData.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>

namespace {

using Game::GameData;
using TestSupport::RuntimeFixture;

class GameDataTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        App::WireLayers(Engine::ComponentRegistry::Global());
        SetLevelScenes(3);
    }

    void SetLevelScenes(int levels) {
        // These 14 entries fill the places that GameData skips as non-level scenes. With 3 levels
        // the list has 17 scenes, and the first level is at index 14.
        std::vector<std::string> scenes(14, "Menu");
        for (int i = 0; i < levels; ++i) {
            scenes.push_back("Level" + std::to_string(i));
        }
        runtime->Scenes().SetBuildList(scenes);
    }

    // Reads the cipher settings at each call, so once a test has changed save.iv, this helper
    // works with the new value too.
    std::string Cipher(const std::string& text, bool encrypt) {
        const Engine::Settings& settings = runtime->GetSettings();
        const std::string pass = settings.GetString("save.pass");
        const std::string salt = settings.GetString("save.salt");
        const std::string iv = settings.GetString("save.iv");
        return encrypt ? Common::Crypto::Encrypt(text, pass, salt, "SHA1", 2, iv, 256)
                       : Common::Crypto::Decrypt(text, pass, salt, "SHA1", 2, iv, 256);
    }

    nlohmann::json StoredRecord() {
        return nlohmann::json::parse(Cipher(runtime->Prefs().GetString("GameData"), false));
    }

    void StoreSlot(const std::string& slot) {
        runtime->Prefs().SetString("GameData", slot);
        runtime->Prefs().SetString("Saved", "True");
    }

    // A second launch: a new runtime over the same preference folder.
    void Restart() {
        // The old runtime has to go first: the assignment alone would build the new one while the
        // old still used the same folder. Tests call Instance() again afterwards, because earlier
        // record pointers belong to the old runtime.
        runtime.reset();
        runtime = std::make_unique<Engine::Runtime>(Engine::RuntimeOptions{prefs.Path(), 1});
        SetLevelScenes(3);
    }
};

// Compares the decrypted text itself, because parsing into nlohmann::json sorts the keys and would
// hide a changed order. A newly stored field has to be added to this text in its place.
TEST_F(GameDataTest, FirstLaunchStartsANewGameAndStoresItAsCompactJsonInOrder) {
    GameData* record = GameData::Instance();
    ASSERT_EQ(record->Levels.size(), 3u);
    EXPECT_FALSE(record->Levels[0].locked);
    EXPECT_TRUE(record->Levels[2].locked);
    EXPECT_TRUE(record->Levels[2].twoPlayers);
    EXPECT_EQ(record->Object().Name(), "GameData");
    EXPECT_EQ(runtime->Prefs().GetString("Saved"), "True");
    EXPECT_EQ(Cipher(runtime->Prefs().GetString("GameData"), false),
              R"({"backgroundStyle":0,"curSoloLevel":0,"curTwoPlayersLevel":0,"Levels":[)"
              R"({"name":"Level0","locked":false,"onePlayer":true,"twoPlayers":true},)"
              R"({"name":"Level1","locked":true,"onePlayer":true,"twoPlayers":true},)"
              R"({"name":"Level2","locked":true,"onePlayer":true,"twoPlayers":true}],)"
              R"("Music":true,"Sound":true,"joyOnLeft":false,"joystickFloating":false,"joystickSize":1,)"
              R"("healBoosters":1,"weaponBoosters":1,"powerBoosters":1,)"
              R"("screenEffects":true,"controlHintShown":false,"slowMotion":0,"haptics":false})");
}

// One stored level meets a build of three, so loading appends indices 1 and 2, locked and open to
// both modes, and saves the longer list. The 0 weapon boosters must survive as a spent stock and
// not be refilled to the default of 1.
TEST_F(GameDataTest, ANewBuildWithMoreLevelsExtendsTheListOfferedToBothAndKeepsTheEarnedBoosters) {
    StoreSlot(Cipher(R"({"Levels":[{"name":"Level0","locked":false,"onePlayer":true,"twoPlayers":false}],)"
                     R"("healBoosters":5,"weaponBoosters":0,"powerBoosters":7,"backgroundStyle":2})",
                     true));
    GameData* record = GameData::Instance();
    ASSERT_EQ(record->Levels.size(), 3u);
    EXPECT_FALSE(record->Levels[0].locked);
    EXPECT_FALSE(record->Levels[0].twoPlayers) << "a stored level keeps its own flags";
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_TRUE(record->Levels[i].locked);
        EXPECT_TRUE(record->Levels[i].onePlayer);
        EXPECT_TRUE(record->Levels[i].twoPlayers)
            << "an added level is offered to two players as in a new game";
    }
    EXPECT_EQ(record->Levels[2].name, "Level2");
    EXPECT_EQ(record->backgroundStyle, 2);
    const nlohmann::json stored = StoredRecord();
    EXPECT_EQ(stored["Levels"].size(), 3u);
    EXPECT_EQ(stored["healBoosters"], 5);
    EXPECT_EQ(stored["weaponBoosters"], 0);
    EXPECT_EQ(stored["powerBoosters"], 7);
}

// Four stored levels meet a build of three, and the extra one is kept. Comparing the cipher text
// is enough to notice a save, since a full record would also write the fields this JSON leaves
// out.
TEST_F(GameDataTest, AListThatCoversEveryLevelStaysAndNothingIsSaved) {
    const std::string slot =
        Cipher(R"({"Levels":[{"name":"Level0","locked":false,"onePlayer":true},)"
               R"({"name":"Level1","locked":false},{"name":"Level2"},{"name":"Level3"}],)"
               R"("healBoosters":5})",
               true);
    StoreSlot(slot);
    GameData* record = GameData::Instance();
    EXPECT_EQ(record->Levels.size(), 4u);
    EXPECT_EQ(record->healBoosters, 5);
    EXPECT_EQ(runtime->Prefs().GetString("GameData"), slot);
}

TEST_F(GameDataTest, SavedWithAnEmptySlotRunsTheLevelCheckAndUnlocksTheFirstLevel) {
    Engine::Log::SetEcho(false);
    StoreSlot("");
    GameData* record = GameData::Instance();
    ASSERT_EQ(record->Levels.size(), 3u);
    EXPECT_FALSE(record->Levels[0].locked);
    for (const GameData::Level& level : record->Levels) {
        EXPECT_TRUE(level.twoPlayers) << level.name << " must stay in the two-player list";
    }
    EXPECT_EQ(record->healBoosters + record->weaponBoosters + record->powerBoosters, 3)
        << "a new game's stock";
    // The log line and the stored flag together show that the unlocking was also saved, not just
    // made in the live record.
    EXPECT_TRUE(Engine::Log::Contains("level 0 was unlocked"));
    EXPECT_EQ(StoredRecord()["Levels"][0]["locked"], false);
    Engine::Log::SetEcho(true);
}

// Sound is the control: it is a stored field, and its return as false proves that the save reached
// the second launch. The other fields are back at their defaults although that same save was made.
TEST_F(GameDataTest, TransientFieldsAreNeverStoredAndStartAtTheirDefaults) {
    GameData* record = GameData::Instance();
    record->TwoPlayersMode = true;
    record->p1Hero = 4;
    record->p2nick = "Rival";
    record->Sound = false;
    record->SaveGame();
    const nlohmann::json stored = StoredRecord();
    for (const char* key : {"TwoPlayersMode", "p1Hero", "p2nick", "nonLevelScenes", "EndlessMode"}) {
        EXPECT_FALSE(stored.contains(key)) << key;
    }
    Restart();
    record = GameData::Instance();
    EXPECT_FALSE(record->TwoPlayersMode);
    EXPECT_EQ(record->p1Hero, 0);
    EXPECT_TRUE(record->p2nick.empty());
    EXPECT_FALSE(record->Sound);
}

// The two records hold different levels, 2 and 1, so the stored 2 shows whose data
// copy->SaveGame() wrote. The duplicate is gone after one frame, when its handle tests false.
TEST_F(GameDataTest, SavingFromAnyRecordWritesTheOneInUseAndADuplicateRemovesItself) {
    GameData* record = GameData::Instance();
    Engine::Handle<Engine::SceneObject> duplicate = GetScene().CreateObject("Copy");
    GameData* copy = duplicate->AddComponent<GameData>();
    record->curSoloLevel = 2;
    copy->curSoloLevel = 1;
    copy->SaveGame();
    EXPECT_EQ(StoredRecord()["curSoloLevel"], 2);
    RunFrames(1);
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(GameData::Instance(), record);
}

// Two raw strings fail first, then valid cipher text whose "Levels" is a string instead of a list.
// They end up under the numbers 1, 2 and 3 in turn, while a game with default values takes over
// the slot.
TEST_F(GameDataTest, AnUnreadableSlotIsKeptAsideAndANewGameStarts) {
    Engine::Log::SetEcho(false);
    for (const char* slot : {"this is not base64 at all!", "AAAAAAAAAAAAAAAAAAAAAA=="}) {
        StoreSlot(slot);
        runtime->Prefs().Save();
        Restart();
        GameData* record = GameData::Instance();
        ASSERT_EQ(record->Levels.size(), 3u);
        EXPECT_FALSE(record->Levels[0].locked);
        EXPECT_EQ(record->healBoosters, 1);
    }
    // Cipher text that decodes but is not a record of ours.
    StoreSlot(Cipher(R"({"Levels":"everything"})", true));
    runtime->Prefs().Save();
    Restart();
    EXPECT_EQ(GameData::Instance()->Levels.size(), 3u);
    Restart();
    Engine::PreferenceStore& store = runtime->Prefs();
    EXPECT_EQ(store.GetString("GameData.unreadable.1"), "this is not base64 at all!");
    EXPECT_EQ(store.GetString("GameData.unreadable.2"), "AAAAAAAAAAAAAAAAAAAAAA==");
    EXPECT_TRUE(store.HasKey("GameData.unreadable.3"));
    EXPECT_EQ(GameData::Instance()->Levels.size(), 3u) << "the new game is what loads now";
    EXPECT_TRUE(Engine::Log::Contains("could not be read"));
    Engine::Log::SetEcho(true);
}

// The 5 boosters tell the sources apart, because a new game would have 1. The damaged text is set
// aside, the backup supplies the record, and the slot is then rewritten from it.
TEST_F(GameDataTest, AnUndecodableSlotFallsBackToTheBackupCopyBeforeANewGame) {
    Engine::Log::SetEcho(false);
    GameData::Instance()->healBoosters = 5;
    ASSERT_TRUE(GameData::Instance()->SaveGame());
    StoreSlot("damaged on disk");
    ASSERT_TRUE(runtime->Prefs().Save());
    Restart();
    GameData* record = GameData::Instance();
    EXPECT_EQ(record->LastLoad(), GameData::LoadOutcome::FromBackup);
    EXPECT_EQ(record->healBoosters, 5);
    EXPECT_EQ(runtime->Prefs().GetString("GameData.unreadable.1"), "damaged on disk");
    EXPECT_EQ(StoredRecord().at("healBoosters"), 5) << "the restored record is what the slot holds now";
    Engine::Log::SetEcho(true);
}

TEST_F(GameDataTest, ASlotSetAsideUnderOtherCipherSettingsIsRetriedWhenTheyChange) {
    Engine::Log::SetEcho(false);
    GameData::Instance()->healBoosters = 7;
    ASSERT_TRUE(GameData::Instance()->SaveGame());
    const std::string rightIv = runtime->GetSettings().GetString("save.iv");
    // A build shipped with a wrong initialisation vector: the progress is set aside, a new game played.
    Restart();
    // The vector is changed before this runtime's first Instance(), because that call decrypts the
    // slot; a later change would not affect the load.
    runtime->GetSettings().Set("save.iv", "WRONG-IV-16-BYTE");
    EXPECT_EQ(GameData::Instance()->healBoosters, 1);
    // Two writes (saves in a row are written as one), so the backup holds the new game too.
    for (int write = 0; write < 2; ++write) {
        ASSERT_TRUE(GameData::Instance()->SaveGame());
        ASSERT_TRUE(runtime->Prefs().Flush(std::chrono::seconds(5)));
    }
    // The fix ships: the new game no longer reads, and the progress set aside before comes back.
    Restart();
    runtime->GetSettings().Set("save.iv", rightIv);
    GameData* record = GameData::Instance();
    EXPECT_EQ(record->LastLoad(), GameData::LoadOutcome::FromSetAside);
    EXPECT_EQ(record->healBoosters, 7);
    EXPECT_FALSE(runtime->Prefs().HasKey("GameData.unreadable.1"));
    EXPECT_TRUE(runtime->Prefs().HasKey("GameData.unreadable.2")) << "the game played meanwhile is kept";
    // And that one can be brought back on purpose under the settings it was made with.
    Restart();
    runtime->GetSettings().Set("save.iv", "WRONG-IV-16-BYTE");
    GameData::Instance();
    // An empty optional means the restore worked. A value means it was refused, as for number 9,
    // under which nothing was set aside here.
    EXPECT_EQ(GameData::RestoreSetAside(2), std::nullopt);
    EXPECT_EQ(GameData::Instance()->healBoosters, 1);
    EXPECT_NE(GameData::RestoreSetAside(9), std::nullopt);
    Engine::Log::SetEcho(true);
}

TEST_F(GameDataTest, ASaveWhileAnotherGameHoldsTheLockIsRetriedUntilWritten) {
    Engine::Log::SetEcho(false);
    GameData* record = GameData::Instance();
    // The first launch's own save has to be written before the lock is taken, or the flush below
    // could fail because of that one.
    ASSERT_TRUE(runtime->Prefs().Flush(std::chrono::seconds(5)));
    // flock() ties the lock to the open file and not to the process, so this descriptor shuts out
    // the store although both are in one process.
    const int lock = ::open((prefs.Path() / "prefs.json.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    record->powerBoosters = 4;
    EXPECT_TRUE(record->SaveGame()) << "the frame hands the record over and goes on";
    EXPECT_FALSE(runtime->Prefs().Flush(std::chrono::milliseconds(300)));
    EXPECT_TRUE(Engine::Log::Contains("another game is saving into"));
    // No further save is asked for: the one waiting goes in as soon as the lock is free.
    ::close(lock);
    EXPECT_TRUE(runtime->Prefs().Flush(std::chrono::seconds(5)));
    EXPECT_TRUE(Engine::Log::Contains("were saved after"));
    // A second store reads the folder afresh, so this compares what is on disk with what the
    // runtime holds in memory.
    EXPECT_EQ(Engine::PreferenceStore(prefs.Path()).GetString(GameData::SlotKey),
              runtime->Prefs().GetString(GameData::SlotKey));
    Restart();
    EXPECT_EQ(GameData::Instance()->powerBoosters, 4);
    Engine::Log::SetEcho(true);
}

struct RecordCase {
    const char* name;
    const char* json;
};

class StoredRecordTest : public ::testing::TestWithParam<RecordCase> {};

// Looks for a double quote in the answer, so a message passes when it puts the name of the refused
// field in quotes.
TEST_P(StoredRecordTest, IsRefusedWithTheFieldNamed) {
    const std::optional<std::string> problem =
        GameData::ValidateStoredJson(nlohmann::json::parse(GetParam().json));
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->find('"'), std::string::npos) << *problem;
}

// Some numbers would slip through a careless conversion: 4294967296 is 2^32 and becomes 0 when cut
// to 32 bits, and 1.5 becomes 1 as an int. The names become part of the test names, so they must
// be unique.
INSTANTIATE_TEST_SUITE_P(
    OutOfRange, StoredRecordTest,
    ::testing::Values(
        RecordCase{"NegativeBoosters", R"({"healBoosters": -1})"},
        RecordCase{"SmallestIntBoosters", R"({"weaponBoosters": -2147483648})"},
        RecordCase{"BoostersBeyondAnInt", R"({"powerBoosters": 4294967296})"},
        RecordCase{"StyleNinetyNine", R"({"backgroundStyle": 99})"},
        RecordCase{"NegativeLevel", R"({"curSoloLevel": -3})"},
        RecordCase{"FractionalLevel", R"({"curTwoPlayersLevel": 1.5})"},
        RecordCase{
            "LevelNameOfAPage",
            R"({"Levels": [{"name": "LevelLevelLevelLevelLevelLevelLevelLevelLevelLevelLevelLevelLevelLevel"}]})"},
        RecordCase{"LevelNotAnObject", R"({"Levels": [3]})"}),
    [](const ::testing::TestParamInfo<RecordCase>& row) { return std::string(row.param.name); });

} // namespace
