#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Game {

// The one game record: campaign progress, style, audio and control settings, booster stock and the
// choices the menus hand to the fight scenes. The stored part lives enciphered in the preference store.
class GameData : public Engine::Component {
public:
    struct Level {
        std::string name;
        bool locked = false;
        bool onePlayer = false;
        bool twoPlayers = false;
    };

    enum JoystickSizes { JoystickSmall = 0, JoystickMedium = 1, JoystickLarge = 2 };

    int backgroundStyle = 0;
    int curSoloLevel = 0;
    int curTwoPlayersLevel = 0;
    std::vector<Level> Levels;
    bool Music = true;
    bool Sound = true;
    bool joyOnLeft = false;
    // The on-screen joystick: its base comes to the thumb (floating) or stays put, and its size.
    bool joystickFloating = false;
    int joystickSize = JoystickMedium;
    int nonLevelScenes = 14;
    int onlineScenes = 9;
    bool TwoPlayersMode = false;
    bool EndlessMode = false;
    bool MultiplayerMode = false;
    // The campaign level being started is played by two people side by side against its enemies; the
    // fight keeps the campaign's rules (not those of player versus player).
    bool TwoPlayersCampaign = false;
    bool AutoShowLevelsPanel = false;
    bool AutoShowMultiplayerPanel = false;
    int p1Hero = 0;
    int p1Weapon = 0;
    int p2Hero = 0;
    int p2Weapon = 0;
    int healBoosters = 0;
    int weaponBoosters = 0;
    int powerBoosters = 0;
    std::string p1nick;
    std::string p2nick;
    // The comfort switch: screen shake and impact flashes on heavy hits.
    bool screenEffects = true;
    // The comfort choice beside it: the slow motion of a contact (slowMotionEvery, the game's own), only of a
    // damaging hit, or none; with the last two the steering stays on while time runs slow.
    enum SlowMotionChoice { slowMotionEvery = 0, slowMotionHits = 1, slowMotionNone = 2 };
    int slowMotion = slowMotionEvery;
    // The first-time steering hint has been followed once, so it is not shown again.
    bool controlHintShown = false;
    // A short vibration on heavy hits and knock-outs where the device can; off unless the player asks.
    bool haptics = false;
    // Duels won by each player since the two chose their fighters, kept across rematches; never stored.
    int duelWinsP1 = 0;
    int duelWinsP2 = 0;

    // Two people share the device in the scene being started: a duel, two-player endless or the
    // two-player campaign.
    bool TwoPeoplePlay() const {
        return TwoPlayersMode || (TwoPlayersCampaign && !EndlessMode && !MultiplayerMode);
    }
    // The flags name one mode: a simulated online match is neither endless nor for two on one device, and
    // the two-player campaign is none of the others. The menus that set them assert this.
    bool ModesCombine() const {
        return !(MultiplayerMode && (EndlessMode || TwoPlayersMode)) &&
               !(TwoPlayersCampaign && (EndlessMode || MultiplayerMode || TwoPlayersMode));
    }

    // The record in use: the first one in the scene, or a new object "GameData" made on first use.
    static GameData* Instance();

    // Hands the record to the preference store, which writes it off the frame and retries until it is on
    // disk (its Flush and Finish tell when). False (with a logged reason) when the record could not even be
    // enciphered; the record stays as it is, so the next save writes it again.
    bool SaveGame();
    bool LoadGame();
    void CheckLevels();
    void StartNewGame();

    // Start-up of the record: kept across loads, a later duplicate removes itself, then load or new game.
    void OnCreate() override;

    // The stored fields as compact JSON writes them, in declaration order.
    nlohmann::ordered_json ToStoredJson() const;
    // Overwrites the stored fields that the JSON holds; throws std::invalid_argument naming a bad field.
    void ReadStoredJson(const nlohmann::json& stored);
    // Why a record cannot be imported, or nothing when it can.
    static std::optional<std::string> ValidateStoredJson(const nlohmann::json& stored);

    // The keys of the stored JSON, in order.
    static std::vector<std::string> StoredKeys();

    // What the start-up made of the stored slot.
    enum class LoadOutcome { NothingSaved, Loaded, FromBackup, FromSetAside, Unreadable };
    LoadOutcome LastLoad() const { return lastLoad_; }
    // Why the slot could not be read, when LastLoad() is Unreadable.
    const std::string& LoadProblem() const { return loadProblem_; }
    // Makes the slot set aside as number the saved game (the one it replaces is set aside in turn);
    // why it cannot, or nothing when it was restored and saved.
    static std::optional<std::string> RestoreSetAside(int number);

    // What the record's numbers may hold, for scene data, --set and imported records alike.
    static constexpr int MaxStyle = 2;
    static constexpr int MaxLevels = 1000;
    static constexpr int MaxChoice = 99;
    static constexpr int MaxBoosters = 9999;

    static constexpr const char* SlotKey = "GameData";
    static constexpr const char* SavedKey = "Saved";
    // Where a slot that cannot be read is kept, numbered from 1, so no later save destroys it; beside it,
    // under ".cipher", a fingerprint of the settings it failed under, so it is tried again when they change.
    static constexpr const char* UnreadableKeyPrefix = "GameData.unreadable.";

private:
    static Level BuildLevel(int index);
    int LevelSceneCount() const;
    void KeepUnreadableSlot(const std::string& slot, const std::string& reason);
    bool RestoreFromBackup(const std::string& unreadable);
    bool RestoreFromSetAside();
    void NoteReadableSetAsideSlots() const;
    void EnsurePlayableLevels();

    static Engine::Handle<GameData> instance;
    // Saves that failed since the last one that worked.
    static int failedSaves;
    LoadOutcome lastLoad_ = LoadOutcome::NothingSaved;
    std::string loadProblem_;
};

} // namespace Game
