#pragma once

#include "engine/net/MatchClient.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>

namespace Engine {
class Runtime;
}

namespace Game {

// How a device takes part in a match against a person on another device.
struct NetSettings {
    // The match server's http(s) address.
    std::string server;
    // A friend's room code to join; empty with createRoom false for the public queue.
    std::string room;
    bool createRoom = false;
    // The local side is played by the bot, whichever seat the room gives.
    bool autopilot = false;
    std::string nick = "Player";
    int hero = 0;
    int weapon = 0;
    // Stops a match that has no knock-out after this many seconds of play (0: none), both sides alike.
    float seconds = 0.0f;
};

// A fight in lockstep with another device through the match server. Each device sends its own fighter's
// input for every tick (one physics step of real time, 50 a second) a few ticks ahead, and a tick runs only
// once both inputs for it are in, so both devices run the same ticks with the same inputs from the same seed
// and arrive at the same world. The outer loop hands it real time every display frame; it runs the game's
// frames itself, as ticks, while the match is on.
class NetMatch {
public:
    enum class Phase { Matchmaking, WaitingForOpponent, Playing, Over };
    enum class Outcome { None, Won, Lost, TimeUp, OpponentLeft, OutOfSync, ConnectionLost, Refused };

    static constexpr double TickSeconds = 0.02;
    static constexpr int FirstInputDelay = 3;
    static constexpr int MaxInputDelay = 8;
    static constexpr int HashEvery = 30;
    // After this long without the other side's input the player is told.
    static constexpr double ShowWaitingAfter = 0.5;
    // After this long the other side is taken to be gone even if the server has not said so.
    static constexpr double GiveUpAfter = 10.0;

    static NetMatch* Current();
    static NetMatch& Begin(Engine::Runtime& runtime, NetSettings settings);
    // Leaves the room (the other side is told) and forgets the match.
    static void End();
    // The player chose to leave: the match ends for both and the menu comes back, after this frame.
    static void RequestLeave();
    // For the outer loop, after each frame: a match whose arena is gone (a result button, leaving) ends.
    static void EndIfArenaLeft();
    // Whether the fight is in lockstep now: no pause may stop one side of it.
    static bool InStep();

    // Real seconds since the last call. False while no match is in step (matchmaking, waiting for the other
    // seat): the outer loop then runs its own frame as usual.
    bool Advance(double realSeconds);

    Phase GetPhase() const { return phase_; }
    Outcome GetOutcome() const { return outcome_; }
    // The friend's code of a created room, once the server gave it.
    const std::string& RoomCode() const { return roomCode_; }
    // The other side's input is late by more than ShowWaitingAfter.
    bool Waiting() const { return waitingSeconds_ >= ShowWaitingAfter; }
    // The whole road to the other device and back, in milliseconds (0 until measured).
    double RoundTripMs() const { return peerRoundTripMs_; }
    // From 0 (no connection) to 4 bars.
    int QualityBars() const;
    // Seconds since the match ended (0 before).
    double SecondsOver() const { return overSeconds_; }
    nlohmann::ordered_json Report() const;
    // The outcome in plain English, for the report and the log.
    static const char* Words(Outcome outcome);
    // The key of the outcome's words in the localisation file ("" for none).
    static const char* WordKey(Outcome outcome);

    // The back key or the pause button: the first press asks whether to leave, a second one while the
    // question stands leaves (the match ends for both).
    void AskToLeave(bool byTouch);
    // The key of the leave question while it stands, else "".
    const char* LeaveQuestion() const;
    static constexpr double AskToLeaveSeconds = 3.0;

private:
    NetMatch(Engine::Runtime& runtime, NetSettings settings);

    struct Input {
        int8_t x = 0;
        int8_t y = 0;
    };

    void Pump();
    void OnMessage(const Engine::Net::MatchClient::Message& message);
    void OnStart(const Engine::Net::MsgValue& start);
    void OnInput(const Engine::Net::MsgValue& body);
    void OnHash(const Engine::Net::MsgValue& body);
    void OnPong(const Engine::Net::MsgValue& body);
    void OnResumed(const Engine::Net::MsgValue& body);
    void SendInput(int64_t step, Input input);
    void Ping();
    void BeginPlay();
    bool HaveInputs() const;
    void RunTick();
    void SendOwnInputs();
    void ApplyInputs();
    void CheckHash();
    void SaveForDiagnosis(int64_t step);
    void CheckEnd();
    void AdaptDelay();
    void Finish(Outcome outcome);
    void EndFightHere();
    double Now() const { return clock_; }

    Engine::Runtime& runtime_;
    NetSettings settings_;
    Engine::Net::MatchClient client_;
    Phase phase_ = Phase::Matchmaking;
    Outcome outcome_ = Outcome::None;
    std::string roomCode_;
    int seat_ = -1;
    uint32_t seed_ = 0;
    int arena_ = 0;
    bool sceneLoading_ = false;
    bool leaveRequested_ = false;
    bool peerGone_ = false;
    bool peerAway_ = false;

    int64_t tick_ = 0;
    int64_t lastSent_ = -1;
    int inputDelay_ = FirstInputDelay;
    int maxDelayUsed_ = FirstInputDelay;
    // Ticks run at each input delay, 0 to MaxInputDelay.
    std::array<int64_t, MaxInputDelay + 1> ticksAtDelay_{};
    std::array<std::map<int64_t, Input>, 2> inputs_;
    // This side's inputs as sent, kept a while for the server to have again after a reconnection.
    std::map<int64_t, Input> sent_;
    // The other side's inputs have all arrived up to here.
    int64_t peerLast_ = -1;
    int reconnections_ = 0;
    double budget_ = 0.0;
    double clock_ = 0.0;
    double waitingSeconds_ = 0.0;
    double waitedSeconds_ = 0.0;
    int64_t ticksWaited_ = 0;
    double overSeconds_ = 0.0;

    double nextPing_ = 0.0;
    double lastPong_ = 0.0;
    double ownRoundTripMs_ = 0.0;
    // The last few samples of this side's trip to the server and back; their median is the trip.
    std::deque<double> roundTripSamples_;
    double peerRoundTripMs_ = 0.0;
    double lastDelayChange_ = 0.0;

    std::map<int64_t, uint32_t> ownHashes_;
    std::map<int64_t, uint32_t> peerHashes_;
    int hashesSent_ = 0;
    int hashesMatched_ = 0;
    int64_t finalTick_ = -1;
    uint64_t finalHash_ = 0;
    int winnerSeat_ = -1;
    double playStartedAt_ = 0.0;
    double askedAt_ = -100.0;
    // Where this side's fight went when the two sides parted.
    std::string replayFile_;
    // The player's own slow motion choice, put back when the match ends.
    int ownSlowMotion_ = -1;
    bool askedByTouch_ = false;
};

} // namespace Game
