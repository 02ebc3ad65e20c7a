/*
 * Records a fight frame by frame and plays a kept one back through the same callbacks. Install
 * gives the fight tape one deck and hooks it into the runtime: an emptied scene starts a recording
 * or restores a replay's start, the frame time is either logged or replaced by the stored one, and
 * the frame's end notes knockouts and the state of dice and clock. In between, Steer, Pressed and
 * Drew file inputs under the coming frame or in reading order. Recording and playing exclude each
 * other: Play drops the recording, and a load that Play did not ask for ends the replay and starts
 * a new recording.
 */
#include "game/replay/Replays.h"

#include "engine/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/FileWrite.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Random.h"
#include "game/combat/Invincibility.h"
#include "game/control/Autopilot.h"
#include "game/fighter/StickMan.h"
#include "game/level/LevelManager.h"
#include "game/progress/GameData.h"
#include "game/replay/Fingerprint.h"
#include "game/replay/ReplayViewer.h"
#include "game/spawn/PlayerSpawner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace Game {

namespace {

// Owned here: made by Install, deleted by Remove. The runtime's callbacks use it without a null
// check, so they have to be unhooked before it is cleared.
Replays* current = nullptr;

// Units in a second: a frame of 1/60 s is exactly 20 units, while one of 1/144 s is 8.33 and has
// to be rounded.
constexpr double GridUnits = 1200.0;
// A frame time within this many units of the display's usual one is given the usual one; the carry keeps
// the difference, and a frame that would leave it larger takes its own time instead.
constexpr double Hold = 1.0;
// Frames in a row at another time before it becomes the usual one (the display changed its rate).
constexpr int NewRateAfter = 4;
// An hour at the highest display rates: past this a fight is not kept.
constexpr size_t MaxRecordedFrames = 1u << 20;

const char* PressOperation(FightTape::Press press) {
    switch (press) {
    case FightTape::Press::Heal:
        return "onHealClick";
    case FightTape::Press::Weapon:
        return "onWeaponClick";
    case FightTape::Press::Power:
        return "onPowerUpClick";
    }
    return "";
}

// Local time to the second, 15 characters long. Two calls within one second give the same text,
// which is why SaveCurrentFight may add a number.
std::string FileStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
#ifdef _WIN32
    // The Windows function takes the result first and the time second, the reverse of localtime_r.
    localtime_s(&parts, &now);
#else
    localtime_r(&now, &parts);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

} // namespace

Replays::Replays(Engine::Runtime& runtime) : runtime_(runtime) {}

void Replays::Install(Engine::Runtime& runtime) {
    // A second Install replaces the deck instead of leaking it or hooking in twice; a recording
    // under way is lost.
    Remove(runtime);
    current = new Replays(runtime);
    FightTape::Insert(current);
    runtime.Scenes().onEmptied = [](const std::string& scene) { current->OnEmptied(scene); };
    runtime.onFrameTime = [](float& realDeltaTime) { current->OnFrameTime(realDeltaTime); };
    runtime.onFrameEnd = [] { current->OnFrameEnd(); };
}

void Replays::Remove(Engine::Runtime& runtime) {
    if (!current) {
        return;
    }
    // Stopping first gives back the player's record and releases the held preferences, which
    // deleting the deck alone would not do.
    if (current->Playing()) {
        current->StopPlaying();
    }
    FightTape::Eject(current);
    runtime.Scenes().onEmptied = nullptr;
    runtime.onFrameTime = nullptr;
    runtime.onFrameEnd = nullptr;
    delete current;
    current = nullptr;
}

Replays* Replays::Current() {
    return current;
}

std::optional<FightReplay> Replays::CurrentFight() const {
    // A replay is returned as it was given to Play, with its own fingerprint and final hash, not
    // ones taken now.
    if (playing_) {
        return playing_;
    }
    // Until the first frame has found a level, the recording may belong to a scene that is no
    // fight.
    if (!recording_ || checkForFight_) {
        return std::nullopt;
    }
    FightReplay fight = *recording_;
    // Reading the fight's files for the build's fingerprint is left to when a fight is kept, never a frame
    // of it.
    fight.fingerprint = Fingerprint::Simulation();
    fight.finalHash = runtime_.Physics().PoseHash();
    return fight;
}

std::optional<std::string> Replays::WriteCurrentFight(const std::filesystem::path& file) const {
    const std::optional<FightReplay> fight = CurrentFight();
    if (!fight) {
        return std::string("no fight has been played yet");
    }
    if (std::optional<std::string> problem = Engine::WriteWholeFile(file, fight->Encode())) {
        return problem;
    }
    Engine::Log::Info("The fight's replay was written to " + file.string());
    return std::nullopt;
}

std::variant<std::filesystem::path, std::string> Replays::SaveCurrentFight() const {
    // Taken here for the scene's name, and to give up before a folder is made; WriteCurrentFight
    // takes the fight again for the writing.
    const std::optional<FightReplay> fight = CurrentFight();
    if (!fight) {
        return std::string("no fight has been played yet");
    }
    const std::filesystem::path folder = runtime_.Prefs().Folder() / "replays";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        return "cannot make " + folder.string() + ": " + error.message();
    }
    std::filesystem::path file = folder / (fight->scene + "-" + FileStamp() + ".rbreplay");
    // A second save within the same second gets "-2", the next "-3". With an error code, exists
    // answers false instead of throwing, which also ends the search.
    for (int n = 2; std::filesystem::exists(file, error) && n < 100; ++n) {
        file = folder / (fight->scene + "-" + FileStamp() + "-" + std::to_string(n) + ".rbreplay");
    }
    if (std::optional<std::string> problem = WriteCurrentFight(file)) {
        return *problem;
    }
    return file;
}

FightReplay::Loadout Replays::TakeLoadout() const {
    const GameData& record = *GameData::Instance();
    FightReplay::Loadout loadout;
    loadout.endless = record.EndlessMode;
    loadout.twoPlayers = record.TwoPlayersMode;
    loadout.multiplayer = record.MultiplayerMode;
    loadout.twoPlayersCampaign = record.TwoPlayersCampaign;
    loadout.humanOpponent = PlayerSpawner::humanOpponent;
    loadout.invincible = {Invincibility::IsOn(1), Invincibility::IsOn(2)};
    loadout.p1Hero = record.p1Hero;
    loadout.p1Weapon = record.p1Weapon;
    loadout.p2Hero = record.p2Hero;
    loadout.p2Weapon = record.p2Weapon;
    loadout.healBoosters = record.healBoosters;
    loadout.weaponBoosters = record.weaponBoosters;
    loadout.powerBoosters = record.powerBoosters;
    loadout.slowMotion = record.slowMotion;
    loadout.sound = record.Sound;
    loadout.p1nick = record.p1nick.substr(0, 32);
    loadout.p2nick = record.p2nick.substr(0, 32);
    loadout.bots = TakeBots();
    return loadout;
}

// The counterpart of TakeLoadout: a field added to one belongs in the other too. Only the bots are
// left out, since they are components of the scene and go through PutBots.
void Replays::PutLoadout(const FightReplay::Loadout& loadout) const {
    GameData& record = *GameData::Instance();
    record.EndlessMode = loadout.endless;
    record.TwoPlayersMode = loadout.twoPlayers;
    record.MultiplayerMode = loadout.multiplayer;
    record.TwoPlayersCampaign = loadout.twoPlayersCampaign;
    PlayerSpawner::humanOpponent = loadout.humanOpponent;
    Invincibility::Set(1, loadout.invincible[0]);
    Invincibility::Set(2, loadout.invincible[1]);
    record.p1Hero = loadout.p1Hero;
    record.p1Weapon = loadout.p1Weapon;
    record.p2Hero = loadout.p2Hero;
    record.p2Weapon = loadout.p2Weapon;
    record.healBoosters = loadout.healBoosters;
    record.weaponBoosters = loadout.weaponBoosters;
    record.powerBoosters = loadout.powerBoosters;
    record.slowMotion = loadout.slowMotion;
    record.Sound = loadout.sound;
    record.p1nick = loadout.p1nick;
    record.p2nick = loadout.p2nick;
}

std::vector<FightReplay::Loadout::Bot> Replays::TakeBots() const {
    std::vector<FightReplay::Loadout::Bot> bots;
    for (const Autopilot* bot : runtime_.GetScene().FindAll<Autopilot>()) {
        if (bot->IsActiveAndEnabled() && bots.size() < 2) {
            bots.push_back({bot->secondPlayer, bot->strikeRange, bot->swingPeriod, bot->windUpShare,
                            bot->reactionDelay, bot->noise});
        }
    }
    return bots;
}

void Replays::PutBots(const std::vector<FightReplay::Loadout::Bot>& bots) const {
    for (const FightReplay::Loadout::Bot& settings : bots) {
        Autopilot* bot = Autopilot::Enable(runtime_.GetScene(), settings.secondPlayer);
        bot->strikeRange = settings.strikeRange;
        bot->swingPeriod = settings.swingPeriod;
        bot->windUpShare = settings.windUpShare;
        bot->reactionDelay = settings.reactionDelay;
        bot->noise = settings.noise;
    }
}

// Tells whether the fight's loadout gives this side to a bot; side 1 is the second player. Steer
// neither records nor replaces a bot's axes, so the bot has to work out the same moves again from
// the same settings and dice.
bool Replays::BotPlays(size_t side) const {
    const FightReplay* fight = playing_ ? &*playing_ : recording_ ? &*recording_ : nullptr;
    if (!fight) {
        return false;
    }
    return std::any_of(
        fight->loadout.bots.begin(), fight->loadout.bots.end(),
        [side](const FightReplay::Loadout::Bot& bot) { return bot.secondPlayer == (side == 1); });
}

void Replays::Play(FightReplay replay) {
    // Only the first of several replays in a row borrows the record. Started during another
    // replay, this one would otherwise save the borrowed loadout as the player's own.
    if (!playing_) {
        lentRecord_ = GameData::Instance()->ToStoredJson().dump();
        lentLoadout_ = TakeLoadout();
        runtime_.Prefs().Hold();
    }
    recording_.reset();
    playing_ = std::move(replay);
    startPending_ = true;
    frame_ = 0;
    read_ = {};
    nextPress_ = 0;
    nextMoment_ = 0;
    astray_ = false;
    PutLoadout(playing_->loadout);
    // Active bots already in the scene stay as they are; the replay's own are made only when there
    // are none.
    if (TakeBots().empty()) {
        PutBots(playing_->loadout.bots);
    }
    // A copy, because StopPlaying clears playing_ while the name is still needed for the error
    // message.
    const std::string scene = playing_->scene;
    Engine::Log::Info("Playing a replay of " + scene + ": " + std::to_string(playing_->FrameCount()) +
                      " frames");
    // OnEmptied clears startPending_ during the load. If it is still set, the clock and the dice
    // were never put back, and the fight could not run as recorded.
    if (!runtime_.Scenes().LoadNow(scene) || startPending_) {
        Engine::Log::Error("The replay's scene " + scene + " could not be loaded");
        StopPlaying();
        return;
    }
    ReplayViewer::AddTo(runtime_);
}

void Replays::StopPlaying() {
    if (!playing_) {
        return;
    }
    playing_.reset();
    startPending_ = false;
    GiveBackRecord();
}

// The stored record is read back first and the loadout put over it, which also restores what lives
// outside GameData: the human opponent flag and invincibility. If the record cannot be parsed, the
// loadout is still put back.
void Replays::GiveBackRecord() {
    runtime_.Prefs().Release();
    if (lentRecord_) {
        try {
            GameData::Instance()->ReadStoredJson(nlohmann::json::parse(*lentRecord_));
        } catch (const std::exception& error) {
            Engine::Log::Error(std::string("The record lent to a replay did not come back whole: ") +
                               error.what());
        }
        PutLoadout(lentLoadout_);
        lentRecord_.reset();
    }
}

// The scene before is gone and nothing of the next one exists yet: a recording takes its start here, and a
// replay puts that start back.
void Replays::OnEmptied(const std::string& scene) {
    // Holds just once for each Play. Loading the same scene again later finds startPending_
    // cleared, so it ends the replay and begins a recording.
    if (playing_ && startPending_ && scene == playing_->scene) {
        startPending_ = false;
        runtime_.RestoreClock(playing_->clock);
        Engine::Random::Restore(playing_->seed, playing_->draws);
        return;
    }
    // This must come before TakeLoadout below, so that the new recording gets the player's own
    // loadout and not the one the replay borrowed.
    if (playing_) {
        StopPlaying();
    }
    // Replaces the last recording, so a finished fight can be saved only until the next load.
    recording_.emplace();
    recording_->scene = scene;
    recording_->clock = runtime_.Clock();
    recording_->seed = Engine::Random::CurrentSeed();
    recording_->draws = Engine::Random::Draws();
    recording_->loadout = TakeLoadout();
    checkForFight_ = true;
    // The set holds plain addresses used for identity, and a fighter of the new scene may get the
    // address of an old one.
    fallen_.clear();
    carry_ = 0.0;
    lastGrid_ = 0.0f;
}

void Replays::OnFrameTime(float& realDeltaTime) {
    if (playing_) {
        PlayFrame(realDeltaTime);
        return;
    }
    if (!recording_) {
        return;
    }
    if (checkForFight_) {
        // The first frame after a load decides: without a level the recording is dropped, and
        // nothing is recorded until the next load.
        checkForFight_ = false;
        if (!LevelManager::Instance()) {
            recording_.reset();
            return;
        }
        recording_->drawsAtFirstFrame = Engine::Random::Draws();
        // No frame has ended yet, so the values NoteMoments compares with are set here. The seed
        // is the one from before the load: if loading reseeded the dice, the difference becomes a
        // Reseed moment of frame 0.
        seedAtEnd_ = recording_->seed;
        drawsAtEnd_ = Engine::Random::Draws();
        accumulatorAtEnd_ = runtime_.Clock().accumulator;
    }
    if (recording_->FrameCount() >= MaxRecordedFrames) {
        Engine::Log::Warning("The fight has gone on too long to keep its replay");
        recording_.reset();
        return;
    }
    Record(realDeltaTime);
}

void Replays::Record(float& realDeltaTime) {
    // Has to run before the frame is added, while the frame count is still the index of the frame
    // about to run.
    NoteMoments();
    // The rounded time is also handed back to the runtime, so the live fight runs on the very
    // values that are stored.
    realDeltaTime = OnGrid(realDeltaTime);
    recording_->frameTimes.push_back(realDeltaTime);
    recording_->timeScales.push_back(runtime_.TimeScale());
}

// Whoever runs the frames may seed the dice or line the steps up between two of them.
void Replays::NoteMoments() {
    const uint32_t frame = static_cast<uint32_t>(recording_->FrameCount());
    // Seeding again with the same seed shows only as a draw count that went back, say from 40 to
    // 0. The moment stores the dice's position now, so it also covers any Discard noted earlier
    // for this frame.
    if (Engine::Random::CurrentSeed() != seedAtEnd_ || Engine::Random::Draws() < drawsAtEnd_) {
        recording_->moments.push_back({frame, FightReplay::Moment::Kind::Reseed,
                                       Engine::Random::CurrentSeed(), Engine::Random::Draws()});
    }
    const double accumulator = runtime_.Clock().accumulator;
    // Only a change to exactly zero counts as lining up the steps; an accumulator that was already
    // zero needs no moment.
    if (accumulator != accumulatorAtEnd_ && accumulator == 0.0) {
        recording_->moments.push_back({frame, FightReplay::Moment::Kind::AlignSteps, 0, 0});
    }
}

float Replays::OnGrid(float realDeltaTime) {
    // Already on the grid (a fixed frame time, a match's ticks): kept as it is.
    if (std::round(realDeltaTime * static_cast<float>(GridUnits)) / static_cast<float>(GridUnits) ==
        realDeltaTime) {
        return realDeltaTime;
    }
    // Frames of 7 ms are 8.4 units. The first gives 8 and carries 0.4; the second makes 8.8,
    // within Hold of 8, so it gives 8 and carries 0.8; the third makes 9.2, too far from 8, so it
    // gives 9 and carries 0.2. Handed out: 25 of 25.2 units, the rest still in the carry.
    const double units = (static_cast<double>(realDeltaTime) + carry_) * GridUnits;
    double chosen = static_cast<double>(lastGrid_);
    if (lastGrid_ <= 0.0f || std::abs(units - chosen) > Hold) {
        // A negative carry can outweigh a very short frame; time then stands still rather than
        // running back, and the debt stays in the carry.
        chosen = std::max(0.0, std::round(units));
    }
    lastGrid_ = static_cast<float>(chosen);
    const float onGrid = static_cast<float>(chosen) / static_cast<float>(GridUnits);
    // Measured against the float handed out, so its rounding error is carried along too.
    carry_ = units / GridUnits - static_cast<double>(onGrid);
    return onGrid;
}

void Replays::OnFrameEnd() {
    if (playing_ || !recording_ || checkForFight_) {
        return;
    }
    NoteKnockouts();
    // The dice and clock as the frame leaves them; NoteMoments takes a difference at the next
    // frame's start as something done between the two.
    seedAtEnd_ = Engine::Random::CurrentSeed();
    drawsAtEnd_ = Engine::Random::Draws();
    accumulatorAtEnd_ = runtime_.Clock().accumulator;
}

void Replays::NoteKnockouts() {
    const LevelManager* level = LevelManager::Instance();
    if (!level) {
        return;
    }
    for (const Engine::Handle<StickMan>& handle : level->stickmen) {
        const StickMan* fighter = handle.Get();
        // Dead is seen again on every later frame; insert succeeds only the first time, so a
        // fighter is noted once.
        if (fighter && fighter->Dead && fallen_.insert(fighter).second) {
            // Record has already added the running frame, so its index is one less than the count:
            // during the first frame the count is 1 and the index 0.
            recording_->knockouts.push_back(
                {static_cast<uint32_t>(recording_->FrameCount() - 1), fighter->enemy});
        }
    }
}

void Replays::PlayFrame(float& realDeltaTime) {
    const FightReplay& fight = *playing_;
    if (frame_ >= fight.FrameCount()) {
        // Past its end the fight stands still.
        realDeltaTime = 0.0f;
        runtime_.SetTimeScale(0.0f);
        return;
    }
    // Loading may have drawn a different number of times than when the fight was recorded. This
    // comes before the moments, so that a Reseed of frame 0 has the last word.
    if (frame_ == 0 && Engine::Random::Draws() != fight.drawsAtFirstFrame) {
        Engine::Random::Restore(fight.seed, fight.drawsAtFirstFrame);
    }
    // Moments are applied in the order they were noted, and before the presses and the frame
    // itself, because they happened ahead of that frame.
    for (; nextMoment_ < fight.moments.size() && fight.moments[nextMoment_].frame <= frame_; ++nextMoment_) {
        const FightReplay::Moment& moment = fight.moments[nextMoment_];
        if (moment.kind == FightReplay::Moment::Kind::Reseed) {
            Engine::Random::Restore(moment.seed, moment.draws);
        } else if (moment.kind == FightReplay::Moment::Kind::Discard) {
            Engine::Random::Discard(moment.draws);
        } else {
            runtime_.AlignSteps();
        }
    }
    for (; nextPress_ < fight.presses.size() && fight.presses[nextPress_].frame <= frame_; ++nextPress_) {
        // If a press comes back to the deck through Pressed, it is ignored there while a replay
        // plays.
        runtime_.GetScene().SendToEvery(PressOperation(fight.presses[nextPress_].press));
    }
    realDeltaTime = fight.frameTimes[frame_];
    runtime_.SetTimeScale(fight.timeScales[frame_]);
    ++frame_;
}

bool Replays::WentAstray() const {
    if (!playing_) {
        return false;
    }
    // A side steered by a bot has no recorded reads and never advances its counter, so it counts
    // as fully read. Too few reads show only at the end; one too many is caught in Steer.
    const bool allRead = read_[0] == playing_->steering[0].size() &&
                         read_[1] == playing_->steering[1].size() && nextPress_ == playing_->presses.size();
    return astray_ || (PlayedToEnd() && !allRead);
}

void Replays::Steer(int player, FightTape::Axes& axes) {
    // Player 1 is the second side here; any other number is side 0.
    const size_t side = player == 1 ? 1 : 0;
    if (BotPlays(side)) {
        return;
    }
    if (playing_) {
        const std::vector<FightReplay::Steer>& reads = playing_->steering[side];
        // The replay has no more input for this side: the stick goes to neutral and the fight runs
        // on, marked as astray.
        if (read_[side] >= reads.size()) {
            astray_ = true;
            axes = {0.0f, 0.0f, true, true};
            return;
        }
        // Reads are matched by order alone, not by frame, so one read more or less shifts all that
        // follow on this side.
        const FightReplay::Steer& steer = reads[read_[side]++];
        axes = {steer.horizontal, steer.vertical, (steer.direct & 1) != 0, (steer.direct & 2) != 0};
        return;
    }
    if (recording_ && !checkForFight_) {
        // The two direct flags share a byte, 1 for horizontal and 2 for vertical, so both together
        // are 3; the replay branch above unpacks them the same way.
        recording_->steering[side].push_back(
            {axes.horizontal, axes.vertical,
             static_cast<uint8_t>((axes.directHorizontal ? 1 : 0) | (axes.directVertical ? 2 : 0))});
    }
}

// Keeps draws made outside the recorded course as a count to skip; PlayFrame discards as many
// before the frame they are filed under.
void Replays::Drew(uint64_t count) {
    if (recording_ && !checkForFight_ && !playing_) {
        recording_->moments.push_back(
            {static_cast<uint32_t>(recording_->FrameCount()), FightReplay::Moment::Kind::Discard, 0, count});
    }
}

void Replays::Pressed(FightTape::Press press) {
    if (recording_ && !checkForFight_ && !playing_) {
        // Filed under the next frame to start: a press made while frame 5 runs finds a count of 6,
        // and is sent again just before frame 6.
        recording_->presses.push_back({static_cast<uint32_t>(recording_->FrameCount()), press});
    }
}

} // namespace Game
