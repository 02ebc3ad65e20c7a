/*
 * Plays one fight on two devices in lockstep: both simulate from the same seed and exchange small
 * stick positions, and a tick runs only when the inputs of both seats for it are there. Advance
 * drives it all. Pump takes in the server's messages, OnStart sets the fight up and loads the
 * arena, BeginPlay brings the simulation to its common start, and RunTick sends, applies,
 * simulates, compares pose hashes and looks for an end. Finish leads into Phase::Over, and the
 * first outcome given to it stands. One match at most is alive, from Begin to End.
 */
#include "game/online/NetMatch.h"

#include "engine/Runtime.h"
#include "engine/core/Assert.h"
#include "engine/input/InputAxes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/control/Autopilot.h"
#include "game/control/PlayerController.h"
#include "game/control/PlayerJoystick.h"
#include "game/level/LevelManager.h"
#include "game/online/NetMatchHud.h"
#include "game/progress/GameData.h"
#include "game/replay/Replays.h"
#include "game/spawn/PlayerSpawner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <variant>

namespace Game {

using Engine::Net::MsgValue;

namespace {

// Owned here: Begin creates the match and End deletes it. Null means no match, which the static
// functions have to allow for.
NetMatch* current = nullptr;

// Axes travel as whole hundredths, so both devices steer with exactly the same numbers.
constexpr int AxisScale = 100;
// Limits for what a start message may name: arenas run from 1 to 9, heroes from 0 to 7 and weapons
// from 0 to 4.
constexpr int Arenas = 9;
constexpr int Heroes = 8;
constexpr int Weapons = 5;
constexpr double PingEvery = 0.5;
// An odd number, so a full window has one true middle sample. At two pings a second it spans about
// three seconds.
constexpr size_t RoundTripSamples = 7;
// The input delay covers the one-way trip plus this much of its jitter.
constexpr double DelayMarginMs = 15.0;
constexpr int MinInputDelay = 2;
// A shorter delay is taken only this long after the last change, so a jittery road does not flap.
constexpr double ShortenAfterSeconds = 2.0;

// 0.347 becomes 35. The clamp keeps the result within -100 to 100, which fits the int8_t and is
// the range OnInput accepts from the other side.
int8_t Quantise(float axis) {
    const float clamped = std::clamp(axis, -1.0f, 1.0f);
    return static_cast<int8_t>(std::lround(clamped * AxisScale));
}

// Mixes the upper half into the lower one, so a difference in either half can show in the 32 bits
// that are sent.
uint32_t Fold(uint64_t hash) {
    return static_cast<uint32_t>(hash ^ (hash >> 32));
}

std::string HexHash(uint64_t hash) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// The prefix of the device's own axes. NetSide names the separate set that steers the fighters, so
// a raw stick position cannot move one before its step has come.
std::string Side(int seat) {
    return seat == 0 ? "P1" : "P2";
}

std::string NetSide(int seat) {
    return seat == 0 ? "N1" : "N2";
}

} // namespace

NetMatch* NetMatch::Current() {
    return current;
}

// A match still alive is ended first, so its changes to the global settings are undone before the
// new one makes its own. The reference holds until End.
NetMatch& NetMatch::Begin(Engine::Runtime& runtime, NetSettings settings) {
    End();
    current = new NetMatch(runtime, std::move(settings));
    return *current;
}

void NetMatch::End() {
    if (current) {
        // Negative means that no start message has replaced the player's choice, so there is
        // nothing to put back.
        if (current->ownSlowMotion_ >= 0) {
            GameData::Instance()->slowMotion = current->ownSlowMotion_;
        }
        current->runtime_.SetDrawLead(0.0);
        current->client_.Leave();
        PlayerSpawner::humanOpponent = false;
        PlayerController::axisPrefixes[0] = "P1";
        PlayerController::axisPrefixes[1] = "P2";
        Engine::InputAxes::ClearAllScripted();
        delete current;
        current = nullptr;
    }
}

// Does not delete the match, because AskToLeave calls this from inside it. EndIfArenaLeft can do
// that once another scene than the arena is active. Outcome::None keeps the result panel from
// opening on the way out.
void NetMatch::RequestLeave() {
    if (current && !current->leaveRequested_) {
        current->leaveRequested_ = true;
        current->Finish(Outcome::None);
        current->runtime_.SetTimeScale(1.0f);
        current->runtime_.Scenes().LoadScene("MainMenu");
    }
}

// Already true while the arena is still loading, since OnStart sets the phase before the scene is
// there.
bool NetMatch::InStep() {
    return current && current->phase_ == Phase::Playing;
}

// While the arena loads, the active scene is still the old one, so a name that differs means
// nothing yet. Phase::Over counts as well: the match outlives its end for as long as the arena
// stays open.
void NetMatch::EndIfArenaLeft() {
    if (!current || current->arena_ == 0 || current->sceneLoading_ ||
        current->runtime_.Scenes().HasPendingLoad()) {
        return;
    }
    const bool playingOrOver = current->phase_ == Phase::Playing || current->phase_ == Phase::Over;
    if (playingOrOver &&
        current->runtime_.Scenes().ActiveSceneName() != "Multiplayer" + std::to_string(current->arena_)) {
        End();
    }
}

// Joins in one of three ways: a new private room, the room with a given code, or any open match.
// createRoom wins if a code is set too. The code goes out in capitals, so it may be typed in
// either case.
NetMatch::NetMatch(Engine::Runtime& runtime, NetSettings settings)
    : runtime_(runtime), settings_(std::move(settings)), client_(runtime.Web()) {
    nlohmann::json options = {
        {"nick", settings_.nick}, {"hero", settings_.hero}, {"weapon", settings_.weapon}};
    if (settings_.createRoom) {
        options["private"] = true;
        client_.Join(settings_.server, "create", "match", options.dump());
    } else if (!settings_.room.empty()) {
        std::string code = settings_.room;
        std::transform(code.begin(), code.end(), code.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        client_.Join(settings_.server, "joinById", code, options.dump());
    } else {
        client_.Join(settings_.server, "joinOrCreate", "match", options.dump());
    }
}

// 0 bars means not in a room, and a road not yet measured shows all 4. After that 79 ms gives 4
// bars, 120 gives 3, 200 gives 2 and 250 or more gives 1.
int NetMatch::QualityBars() const {
    if (client_.GetState() != Engine::Net::MatchClient::State::InRoom) {
        return 0;
    }
    if (peerRoundTripMs_ <= 0.0 || peerRoundTripMs_ < 80.0) {
        return 4;
    }
    return peerRoundTripMs_ < 150.0 ? 3 : peerRoundTripMs_ < 250.0 ? 2 : 1;
}

const char* NetMatch::Words(Outcome outcome) {
    switch (outcome) {
    case Outcome::None:
        return "";
    case Outcome::Won:
        return "You win";
    case Outcome::Lost:
        return "You lose";
    case Outcome::TimeUp:
        return "Time up";
    case Outcome::OpponentLeft:
        return "Opponent left";
    case Outcome::OutOfSync:
        return "Out of sync";
    case Outcome::ConnectionLost:
        return "Connection lost";
    case Outcome::Refused:
        return "No match found";
    }
    // Reached only by a value outside the enum. With no default case, a compiler can warn when a
    // new outcome is left out.
    return "";
}

const char* NetMatch::WordKey(Outcome outcome) {
    switch (outcome) {
    case Outcome::None:
        return "";
    case Outcome::Won:
        return "NetWon";
    case Outcome::Lost:
        return "NetLost";
    case Outcome::TimeUp:
        return "NetTimeUp";
    case Outcome::OpponentLeft:
        return "NetOpponentLeft";
    case Outcome::OutOfSync:
        return "NetOutOfSync";
    case Outcome::ConnectionLost:
        return "NetConnectionLost";
    case Outcome::Refused:
        return "NetRefused";
    }
    return "";
}

// The first call only opens the question; a second one while it still stands leaves the match.
// Once it has lapsed, the next call asks afresh.
void NetMatch::AskToLeave(bool byTouch) {
    if (phase_ != Phase::Playing) {
        return;
    }
    if (LeaveQuestion()[0] != '\0') {
        RequestLeave();
        return;
    }
    askedAt_ = clock_;
    askedByTouch_ = byTouch;
}

// The question lapses by comparing times, so nothing has to close it. clock_ also runs on while
// the match is held, so waiting for the other side does not keep it open.
const char* NetMatch::LeaveQuestion() const {
    if (phase_ != Phase::Playing || clock_ - askedAt_ >= AskToLeaveSeconds) {
        return "";
    }
    return askedByTouch_ ? "NetLeaveAskTouch" : "NetLeaveAsk";
}

// Turns real time into whole ticks. The result is true once the match is being played, even in a
// frame where it is held and no tick runs, and false while it searches, loads or is already over.
bool NetMatch::Advance(double realSeconds) {
    clock_ += realSeconds;
    // Comes before the phase is looked at, because a message can start or end the match, and an
    // input that has just arrived can free a tick in this same frame.
    Pump();
    if (phase_ == Phase::Over) {
        overSeconds_ += realSeconds;
        return false;
    }
    if (phase_ != Phase::Playing) {
        return false;
    }
    if (sceneLoading_) {
        // The arena loads at the end of the outer loop's own frame; the match starts on the frame after.
        if (runtime_.Scenes().HasPendingLoad() ||
            runtime_.Scenes().ActiveSceneName() != "Multiplayer" + std::to_string(arena_)) {
            return false;
        }
        sceneLoading_ = false;
        BeginPlay();
    }
    // Behind by more than this, the game catches up a few ticks at a time rather than racing.
    budget_ = std::min(budget_ + realSeconds, 0.25);
    bool held = false;
    // The small allowance keeps rounding in the repeated subtraction from putting off a tick that
    // is due. The phase is checked each time round because RunTick can end the match.
    while (budget_ + 1e-9 >= TickSeconds && phase_ == Phase::Playing) {
        if (!HaveInputs()) {
            held = true;
            break;
        }
        // The last tick of this display frame is drawn as far on as the time left over after it.
        runtime_.SetDrawLead(std::clamp(budget_ - TickSeconds, 0.0, TickSeconds));
        RunTick();
        budget_ -= TickSeconds;
        waitingSeconds_ = 0.0;
    }
    // A display frame with no tick in it draws on from the last one; a held match shows the newest step.
    runtime_.SetDrawLead(phase_ == Phase::Playing ? std::clamp(budget_, 0.0, TickSeconds) : 0.0);
    if (held && phase_ == Phase::Playing) {
        // waitingSeconds_ measures this hold alone and goes back to zero with the next tick;
        // waitedSeconds_ adds up all holds for the report.
        waitingSeconds_ += realSeconds;
        waitedSeconds_ += realSeconds;
        ++ticksWaited_;
        // A lost opponent or connection matters only here, once the inputs have run out. The steps
        // that had already arrived are played first, and a knock-out in them still decides the
        // fight.
        if (peerGone_) {
            Finish(Outcome::OpponentLeft);
        } else if (client_.GetState() == Engine::Net::MatchClient::State::Closed) {
            Finish(Outcome::ConnectionLost);
        } else if (waitingSeconds_ > GiveUpAfter) {
            Finish(Outcome::OpponentLeft);
        }
    }
    return true;
}

void NetMatch::Pump() {
    // A held match runs no frame, and the frame is where fetches land: a reconnection's would wait forever.
    runtime_.Web().Deliver();
    for (const Engine::Net::MatchClient::Message& message : client_.Poll()) {
        OnMessage(message);
    }
    const auto state = client_.GetState();
    // A connection that closes during play is left to Advance, which first uses up the inputs it
    // has.
    if (state == Engine::Net::MatchClient::State::Closed && phase_ != Phase::Playing &&
        phase_ != Phase::Over) {
        Finish(phase_ == Phase::Matchmaking ? Outcome::Refused : Outcome::ConnectionLost);
        return;
    }
    // Happens once, since the phase moves on. Coming back into the room after a dropped connection
    // does not repeat it.
    if (state == Engine::Net::MatchClient::State::InRoom && phase_ == Phase::Matchmaking) {
        phase_ = Phase::WaitingForOpponent;
        if (settings_.createRoom) {
            roomCode_ = client_.RoomId();
            Engine::Log::Info("Room " + roomCode_ + " is waiting for a friend");
        }
    }
    if (state == Engine::Net::MatchClient::State::InRoom && clock_ >= nextPing_) {
        Ping();
    }
}

// Sends this device's own clock, which the pong brings back, so the two devices' clocks need not
// agree. The round trip measured here goes along with it.
void NetMatch::Ping() {
    nextPing_ = clock_ + PingEvery;
    client_.Send("ping", MsgValue::List({MsgValue::Number(clock_ * 1000.0),
                                         MsgValue::Integer(std::lround(ownRoundTripMs_))}));
}

void NetMatch::OnMessage(const Engine::Net::MatchClient::Message& message) {
    const MsgValue& body = message.body;
    if (message.type == "start") {
        OnStart(body);
    } else if (message.type == "in") {
        OnInput(body);
    } else if (message.type == "hash") {
        OnHash(body);
    } else if (message.type == "pong") {
        OnPong(body);
    } else if (message.type == Engine::Net::MatchClient::Reconnected) {
        ++reconnections_;
        // peerLast_ is the newest of the opponent's steps that arrived with no gap before it, so
        // the server can tell which ones are still needed.
        client_.Send("resume", MsgValue::Integers({peerLast_}));
    } else if (message.type == "resumed") {
        OnResumed(body);
    } else if (message.type == "peer" && body.IsArray() && body.Items().size() == 1 &&
               body.Items()[0].IsString()) {
        peerAway_ = body.Items()[0].AsString() == "away";
    } else if (message.type == "end") {
        // During play this only sets the flag, and Advance acts on it when the inputs run out.
        // Before the start there is nothing left to play, so the match ends at once.
        peerGone_ = true;
        if (phase_ == Phase::WaitingForOpponent) {
            Finish(Outcome::OpponentLeft);
        }
    } else {
        Engine::Log::Warning("Match server: dropped a message of unknown type \"" +
                             message.type.substr(0, 20) + "\"");
    }
}

// Everything the match cannot do without is checked before any member changes, so a bad message
// leaves the match as it was. The phase check also drops a second start.
void NetMatch::OnStart(const MsgValue& start) {
    const MsgValue& players = start["players"];
    const bool valid = phase_ == Phase::WaitingForOpponent && start["seat"].IsInt() &&
                       (start["seat"].AsInt() == 0 || start["seat"].AsInt() == 1) && start["seed"].IsInt() &&
                       start["arena"].IsInt() && start["arena"].AsInt() >= 1 &&
                       start["arena"].AsInt() <= Arenas && players.IsArray() && players.Items().size() == 2;
    if (!valid) {
        Engine::Log::Warning("Match server: dropped a start of the wrong shape or at the wrong time");
        return;
    }
    seat_ = static_cast<int>(start["seat"].AsInt());
    seed_ = static_cast<uint32_t>(start["seed"].AsInt());
    arena_ = static_cast<int>(start["arena"].AsInt());
    GameData& record = *GameData::Instance();
    // A missing, mistyped or out-of-range choice becomes 0 and does not void the whole start.
    auto pick = [&](int seat, const char* key, int count) {
        const MsgValue& value = players.Items()[static_cast<size_t>(seat)][key];
        return value.IsInt() && value.AsInt() >= 0 && value.AsInt() < count ? static_cast<int>(value.AsInt())
                                                                            : 0;
    };
    auto nick = [&](int seat) {
        const MsgValue& value = players.Items()[static_cast<size_t>(seat)]["nick"];
        return value.IsString() ? value.AsString().substr(0, 16) : std::string("Player");
    };
    record.p1Hero = pick(0, "hero", Heroes);
    record.p1Weapon = pick(0, "weapon", Weapons);
    record.p2Hero = pick(1, "hero", Heroes);
    record.p2Weapon = pick(1, "weapon", Weapons);
    record.p1nick = nick(0);
    record.p2nick = nick(1);
    // Both people steer their own fighter, as in a fight of two people on one device.
    record.EndlessMode = false;
    record.MultiplayerMode = false;
    record.TwoPlayersMode = true;
    record.TwoPlayersCampaign = false;
    // A comfort choice of one device must not change the fight of both: the match plays the slow motion the
    // game has by default, and the player's own choice comes back when the match ends.
    if (ownSlowMotion_ < 0) {
        ownSlowMotion_ = record.slowMotion;
    }
    record.slowMotion = GameData::slowMotionEvery;
    RB_ASSERT(record.ModesCombine(), "a match between two devices is one mode");
    // From here both fighters listen to the N1 and N2 axes, which ApplyInputs writes. End puts P1
    // and P2 back.
    PlayerSpawner::humanOpponent = true;
    PlayerController::axisPrefixes[0] = NetSide(0);
    PlayerController::axisPrefixes[1] = NetSide(1);
    if (settings_.autopilot) {
        Autopilot::Enable(runtime_.GetScene(), seat_ == 1);
    }
    phase_ = Phase::Playing;
    // Makes Advance hold back BeginPlay until the arena is the active scene.
    sceneLoading_ = true;
    Engine::Log::Info("Match found: seat " + std::to_string(seat_ + 1) + " in arena " +
                      std::to_string(arena_));
    runtime_.Scenes().LoadScene("Multiplayer" + std::to_string(arena_));
}

// Both devices have to enter tick 0 alike, so the steps are aligned, the random numbers seeded and
// leftover scripted axes cleared before any tick runs. A random draw made on one device only would
// set the fights apart.
void NetMatch::BeginPlay() {
    runtime_.AlignSteps();
    Engine::Random::Seed(seed_);
    NetMatchHud::AddTo(runtime_.GetScene());
    Engine::InputAxes::ClearAllScripted();
    // inputs_ is not cleared here: if the other device loaded faster, its first steps may already
    // be waiting in it.
    tick_ = 0;
    lastSent_ = -1;
    playStartedAt_ = clock_;
    // The first ticks, before any input could arrive, are still for both sides alike.
    for (int64_t step = 0; step < inputDelay_; ++step) {
        SendInput(step, Input{});
    }
    // With a delay of 3, steps 0, 1 and 2 have gone out as still, and the first tick sends the
    // stick as step 3.
    lastSent_ = inputDelay_ - 1;
}

// The body holds seat, step, x and y. The one range given to IsIntArray has to fit all four, so it
// sets the lower limit of the axes, and the checks after it narrow the rest. The seat must be the
// opponent's.
void NetMatch::OnInput(const MsgValue& body) {
    if (!body.IsIntArray(4, -AxisScale, INT32_MAX) || body.Items()[0].AsInt() != 1 - seat_ ||
        body.Items()[1].AsInt() < 0 || body.Items()[2].AsInt() > AxisScale ||
        body.Items()[3].AsInt() > AxisScale) {
        Engine::Log::Warning("Match server: dropped an input of the wrong shape or seat");
        return;
    }
    const int64_t step = body.Items()[1].AsInt();
    // An earlier step has already been played and can no longer count. The upper limit keeps the
    // map from filling with steps far ahead of the fight.
    if (step < tick_ || step > tick_ + 4 * MaxInputDelay + 64) {
        Engine::Log::Warning("Match server: dropped an input for step " + std::to_string(step) + " at step " +
                             std::to_string(tick_));
        return;
    }
    inputs_[static_cast<size_t>(1 - seat_)][step] =
        Input{static_cast<int8_t>(body.Items()[2].AsInt()), static_cast<int8_t>(body.Items()[3].AsInt())};
    // Moves on only without a gap. If 7 follows 5, this stays at 5, and a reconnection asks again
    // from there.
    if (step == peerLast_ + 1) {
        peerLast_ = step;
    }
}

void NetMatch::OnHash(const MsgValue& body) {
    if (!body.IsIntArray(3, 0, UINT32_MAX) || body.Items()[0].AsInt() != 1 - seat_) {
        Engine::Log::Warning("Match server: dropped a hash of the wrong shape or seat");
        return;
    }
    // The other device may be ahead or behind, so its hash waits here until this side has reached
    // the same step.
    peerHashes_[body.Items()[1].AsInt()] = static_cast<uint32_t>(body.Items()[2].AsInt());
    CheckHash();
}

void NetMatch::OnPong(const MsgValue& body) {
    if (!body.IsArray() || body.Items().size() != 2 || body.Items()[0].kind() == MsgValue::Kind::Nil ||
        !body.Items()[1].IsInt()) {
        Engine::Log::Warning("Match server: dropped a pong of the wrong shape");
        return;
    }
    // Both times come from this device's clock. A sample below zero or above a minute cannot be a
    // useful trip and is dropped.
    const double sample = clock_ * 1000.0 - body.Items()[0].AsNumber();
    if (sample < 0.0 || sample > 60000.0) {
        return;
    }
    lastPong_ = clock_;
    // The median of the last samples: a trip held up once by a busy device or network (a garbage collection,
    // a loaded machine) does not lengthen the input delay for good, while a road that really got slower
    // does within a few pings.
    roundTripSamples_.push_back(sample);
    if (roundTripSamples_.size() > RoundTripSamples) {
        roundTripSamples_.pop_front();
    }
    // Finds the median without sorting, so the samples keep their order of arrival. For 40, 300
    // and 42 the middle is 1; 42 has one sample below it and itself, so it covers place 1 and is
    // taken. Equal samples cover several places, and of an even number the upper middle one is
    // chosen.
    const size_t middle = roundTripSamples_.size() / 2;
    for (const double candidate : roundTripSamples_) {
        size_t below = 0;
        size_t same = 0;
        for (const double other : roundTripSamples_) {
            below += other < candidate ? 1 : 0;
            same += other == candidate ? 1 : 0;
        }
        if (below <= middle && middle < below + same) {
            ownRoundTripMs_ = candidate;
            break;
        }
    }
    // Zero means the other side has no measurement yet, and this side's own trip stands in for it:
    // 40 and 60 give 100, while 40 alone gives 80.
    const double peer = static_cast<double>(body.Items()[1].AsInt());
    // Out and back through the server on both roads: this side's trip and the other side's.
    peerRoundTripMs_ = ownRoundTripMs_ + (peer > 0.0 ? peer : ownRoundTripMs_);
}

// The input is stored twice: inputs_ feeds this device's own simulation and loses the step once it
// is played, while sent_ keeps it for sending again after a reconnection.
void NetMatch::SendInput(int64_t step, Input input) {
    inputs_[static_cast<size_t>(seat_)][step] = input;
    sent_[step] = input;
    // As much as the server keeps of the other side for a reconnection, and more.
    constexpr int64_t Kept = 512;
    // The map is ordered by step, so the oldest comes first. Sending step 600 drops the steps
    // below 88.
    while (!sent_.empty() && sent_.begin()->first < step - Kept) {
        sent_.erase(sent_.begin());
    }
    client_.Send("in", MsgValue::Integers({step, input.x, input.y}));
}

// What the server had of this side before the connection dropped; the rest goes again, in order.
void NetMatch::OnResumed(const MsgValue& body) {
    // -1 is allowed and means that the server had nothing, so everything still kept goes out
    // again. After 41 it begins with 42. SendInput is not used, since it would put steps already
    // played back into inputs_.
    if (!body.IsIntArray(1, -1, INT32_MAX)) {
        Engine::Log::Warning("Match server: dropped a resume of the wrong shape");
        return;
    }
    for (auto it = sent_.upper_bound(body.Items()[0].AsInt()); it != sent_.end(); ++it) {
        client_.Send("in", MsgValue::Integers({it->first, it->second.x, it->second.y}));
    }
}

bool NetMatch::HaveInputs() const {
    return inputs_[0].count(tick_) > 0 && inputs_[1].count(tick_) > 0;
}

// The order matters: the axes must be set before the frame reads them, and the hash is taken after
// it, when the pose belongs to tick_. Advance has checked HaveInputs, so both entries exist.
void NetMatch::RunTick() {
    SendOwnInputs();
    ApplyInputs();
    runtime_.Frame(static_cast<float>(TickSeconds));
    inputs_[0].erase(tick_);
    inputs_[1].erase(tick_);
    // The step number decides when to hash, not the time, so both devices hash the same steps.
    if ((tick_ + 1) % HashEvery == 0) {
        const uint32_t hash = Fold(runtime_.Physics().PoseHash());
        ownHashes_[tick_] = hash;
        ++hashesSent_;
        client_.Send("hash", MsgValue::Integers({tick_, hash}));
        CheckHash();
    }
    // CheckHash may just have ended the match as out of sync, and then no winner may be announced.
    if (phase_ == Phase::Playing) {
        CheckEnd();
    }
    ++ticksAtDelay_[static_cast<size_t>(inputDelay_)];
    ++tick_;
    // Comes last, so a new delay first applies to the next tick and this one is counted under the
    // delay it ran with.
    AdaptDelay();
}

// Sends the stick for a step still to come and fills whatever lies between. At tick 10 with a
// delay of 3, step 13 goes out. If the delay then grows to 5, tick 11 sends 14, 15 and 16 with the
// same stick position. If it shrinks to 2, step 13 has already been sent and nothing goes out, so
// a step once sent does not change.
void NetMatch::SendOwnInputs() {
    const std::string side = Side(seat_);
    const Input input{Quantise(Engine::InputAxes::Get(side + "Horizontal")),
                      Quantise(Engine::InputAxes::Get(side + "Vertical"))};
    const int64_t target = tick_ + inputDelay_;
    for (int64_t step = lastSent_ + 1; step <= target; ++step) {
        SendInput(step, input);
    }
    lastSent_ = std::max(lastSent_, target);
}

// The fighters steer by the match's own axes, which only the lockstep writes: a held joystick or the bot
// publish the device's own axes, and those reach the fight a few ticks later, on both devices at once.
void NetMatch::ApplyInputs() {
    for (int seat = 0; seat < 2; ++seat) {
        // This side's own input is also read from the stored whole numbers and not from the stick,
        // so both devices divide the same values and get the same axes.
        const Input input = inputs_[static_cast<size_t>(seat)][tick_];
        Engine::InputAxes::SetScripted(NetSide(seat) + "Horizontal", static_cast<float>(input.x) / AxisScale);
        Engine::InputAxes::SetScripted(NetSide(seat) + "Vertical", static_cast<float>(input.y) / AxisScale);
    }
    if (tick_ == 1) {
        // Each device shows only its own joystick.
        for (PlayerJoystick* joystick : runtime_.GetScene().FindAll<PlayerJoystick>()) {
            if (joystick->secondPlayer != (seat_ == 1)) {
                joystick->Object().SetActive(false);
            }
        }
    }
}

// Called whenever either side's hash comes in, so it does not matter which is first. Pairs that
// match are removed; a hash without a partner stays for a later call.
void NetMatch::CheckHash() {
    for (auto own = ownHashes_.begin(); own != ownHashes_.end();) {
        auto peer = peerHashes_.find(own->first);
        if (peer == peerHashes_.end()) {
            ++own;
            continue;
        }
        if (peer->second != own->second) {
            // Saved before Finish, which marks the level as completed and opens the result panel.
            SaveForDiagnosis(own->first);
            Finish(Outcome::OutOfSync);
            return;
        }
        ++hashesMatched_;
        peerHashes_.erase(peer);
        own = ownHashes_.erase(own);
    }
}

// Each side keeps the fight as it played it, so the two can be played again side by side to the first step
// where they part.
void NetMatch::SaveForDiagnosis(int64_t step) {
    const std::string where = "Out of sync at step " + std::to_string(step);
    const Replays* replays = Replays::Current();
    if (!replays) {
        Engine::Log::Error(where + "; no fight recorder runs, so nothing was saved");
        return;
    }
    // Holds the file's path on success and the reason as text on failure. A failure is only logged
    // and does not keep the match from ending.
    const std::variant<std::filesystem::path, std::string> saved = replays->SaveCurrentFight();
    if (const auto* file = std::get_if<std::filesystem::path>(&saved)) {
        replayFile_ = file->string();
        Engine::Log::Error(where + "; this side's fight is saved in " + replayFile_);
    } else {
        Engine::Log::Error(where + "; this side's fight could not be saved: " + std::get<std::string>(saved));
    }
}

void NetMatch::CheckEnd() {
    const LevelManager* level = LevelManager::Instance();
    const bool knockedOut = level && level->Completed;
    // The tick has been simulated but tick_ not yet raised, hence the 1. The limit counts ticks,
    // so time spent waiting for the other side does not use it up. Zero or less means no limit.
    const bool timeUp = settings_.seconds > 0.0f && static_cast<double>(tick_ + 1) * TickSeconds >=
                                                        static_cast<double>(settings_.seconds);
    if (!knockedOut && !timeUp) {
        return;
    }
    finalTick_ = tick_;
    finalHash_ = runtime_.Physics().PoseHash();
    // IsWin stands for the fighter of seat 0, whichever device this is. -1 means nobody won; a
    // knock-out in the last tick goes before the time limit.
    winnerSeat_ = knockedOut ? (level->IsWin ? 0 : 1) : -1;
    // Has to go out before Finish, which leaves the room.
    client_.Send("over", MsgValue::Integers({tick_, winnerSeat_}));
    Finish(!knockedOut ? Outcome::TimeUp : winnerSeat_ == seat_ ? Outcome::Won : Outcome::Lost);
}

// Each side picks its delay alone. That is possible because every input carries its step number,
// so the two delays need not be equal.
void NetMatch::AdaptDelay() {
    if (peerRoundTripMs_ <= 0.0) {
        return;
    }
    // A round trip of 100 ms gives 50 one way and 65 with the margin; if a tick lasted 20 ms, that
    // would be 4 ticks after rounding up.
    const double oneWayMs = peerRoundTripMs_ / 2.0;
    const int wanted =
        std::clamp(static_cast<int>(std::ceil((oneWayMs + DelayMarginMs) / (TickSeconds * 1000.0))),
                   MinInputDelay, MaxInputDelay);
    const bool longer = wanted > inputDelay_;
    const bool shorter = wanted < inputDelay_ && clock_ - lastDelayChange_ > ShortenAfterSeconds;
    if (longer || shorter) {
        // Grows to the wanted length at once, since inputs that come too late hold the fight, but
        // shrinks one tick at a time. Going from 6 down to 3 therefore takes three changes, each
        // more than two seconds after the last.
        inputDelay_ = longer ? wanted : inputDelay_ - 1;
        lastDelayChange_ = clock_;
        maxDelayUsed_ = std::max(maxDelayUsed_, inputDelay_);
    }
}

// Safe to call again: later calls return at once, so a connection that closes after a knock-out
// does not replace the result.
void NetMatch::Finish(Outcome outcome) {
    if (phase_ == Phase::Over) {
        return;
    }
    outcome_ = outcome;
    phase_ = Phase::Over;
    // CheckEnd has already filled these in for a knock-out or the time limit. Other ends are
    // recorded here, unless no tick was played.
    if (finalTick_ < 0 && tick_ > 0) {
        finalTick_ = tick_ - 1;
        finalHash_ = runtime_.Physics().PoseHash();
    }
    runtime_.SetDrawLead(0.0);
    Engine::Log::Info(std::string("Match over: ") + Words(outcome));
    // After a knock-out the level is already completed, and None is the player's own wish to
    // leave. While the scene loads, or before an arena is set, there is no fight to end.
    if (outcome != Outcome::Won && outcome != Outcome::Lost && outcome != Outcome::None && !sceneLoading_ &&
        arena_ != 0) {
        EndFightHere();
    }
    client_.Leave();
}

// A match that ends without a knock-out ends the fight on this device too: nothing can keep the two worlds
// alike any more, so no later fall decides it, the steering stops and the result screen says why.
void NetMatch::EndFightHere() {
    LevelManager* level = LevelManager::Instance();
    if (!level || level->Completed) {
        return;
    }
    // SuddenDeath reads this flag too: it stops shoving and hides its caption.
    level->Completed = true;
    level->SetActive(false);
    for (PlayerJoystick* joystick : runtime_.GetScene().FindAll<PlayerJoystick>()) {
        joystick->Object().SetActive(false);
    }
    // The panel slides in on game time (a slow motion may be under way) and stops the time itself.
    runtime_.SetTimeScale(1.0f);
    if (level->resultPanel) {
        level->resultPanel->SendMessage("Show");
    }
}

// Seats are counted from 1 here, so a winner of 0 means nobody.
nlohmann::ordered_json NetMatch::Report() const {
    // Time in ticks, without the waits. 50000 bytes over 20 such seconds are 400 kbit, or 20 a
    // second; with no tick played the rate is given as 0.
    const double played = static_cast<double>(tick_) * TickSeconds;
    const double kbits = static_cast<double>(client_.BytesSent() + client_.BytesReceived()) * 8.0 / 1000.0;
    return {{"room", client_.RoomId()},
            {"seat", seat_ + 1},
            {"seed", seed_},
            {"arena", arena_},
            {"roundTripMs", std::lround(peerRoundTripMs_)},
            {"serverRoundTripMs", std::lround(ownRoundTripMs_)},
            {"inputDelay", inputDelay_},
            {"maxInputDelay", maxDelayUsed_},
            {"stepsAtInputDelay", ticksAtDelay_},
            {"steps", tick_},
            {"stepsWaited", std::lround(waitedSeconds_ / TickSeconds)},
            {"secondsWaited", waitedSeconds_},
            {"hashesSent", hashesSent_},
            {"hashesMatched", hashesMatched_},
            {"reconnections", reconnections_},
            {"outcome", Words(outcome_)},
            {"winner", winnerSeat_ + 1},
            {"finalStep", finalTick_},
            {"finalHash", HexHash(finalHash_)},
            {"replay", replayFile_},
            {"bytesSent", client_.BytesSent()},
            {"bytesReceived", client_.BytesReceived()},
            {"kbitPerSecond", played > 0.0 ? kbits / played : 0.0},
            {"error", client_.GetState() == Engine::Net::MatchClient::State::Closed ? client_.Error() : ""}};
}

} // namespace Game
