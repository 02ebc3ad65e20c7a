/*
 * Turns the replay options of the command line into a decoded fight before a run, and judges and
 * saves fights after it. AskedReplay hands back either a fight or a refusal, so an unreadable file
 * reaches the caller as a value and not as an exception. ReportReplays works on the current
 * Replays object once the frames have run: it first holds the played fight against its recording,
 * then writes the current fight if a file was asked for. Both steps add a section to the runtime's
 * report.
 */
#include "app/ReplayRun.h"

#include "engine/Runtime.h"
#include "engine/data/JsonFile.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/FileRead.h"
#include "engine/platform/Log.h"
#include "game/replay/Fingerprint.h"
#include "game/replay/Replays.h"

#include <cstdio>
#include <string>

namespace {

// Sixteen zero-padded digits and the terminator fill the 17 bytes exactly: 255 becomes
// 00000000000000ff.
std::string HashText(uint64_t hash) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

} // namespace

std::optional<Game::FightReplay::Decoded> AskedReplay(const CommandLine& line) {
    using Refusal = Game::FightReplay::Refusal;
    // The link wins when both options are given; the file is then not even opened.
    if (!line.replayLink.empty()) {
        return Game::FightReplay::FromLinkText(line.replayLink, Game::Fingerprint::Simulation());
    }
    if (line.replayFile.empty()) {
        return std::nullopt;
    }
    // Covers the reading as well as the decoding, so either failure becomes a refusal that names
    // the file.
    try {
        return Game::FightReplay::Decode(Engine::ReadRegularFile(line.replayFile, Engine::FileLimits::Replay),
                                         Game::Fingerprint::Simulation());
    } catch (const std::exception& error) {
        return Refusal{Refusal::Kind::Unreadable, Engine::DisplayName(line.replayFile) + ": " + error.what()};
    }
}

bool ReportReplays(Engine::Runtime& runtime, const CommandLine& line) {
    Game::Replays* replays = Game::Replays::Current();
    if (!replays) {
        return true;
    }
    bool good = true;
    if (const Game::FightReplay* fight = replays->PlayingFight()) {
        const uint64_t replayed = runtime.Physics().PoseHash();
        // An equal hash is not enough: a replay that stopped early or went astray on the way
        // counts as different too.
        const bool same = replayed == fight->finalHash && replays->PlayedToEnd() && !replays->WentAstray();
        runtime.GetReport().Section("fightReplay") = {{"scene", fight->scene},
                                                      {"frames", fight->FrameCount()},
                                                      {"framesPlayed", replays->FramesPlayed()},
                                                      {"recordedHash", HashText(fight->finalHash)},
                                                      {"replayedHash", HashText(replayed)},
                                                      {"wentAstray", replays->WentAstray()},
                                                      {"same", same}};
        if (!same) {
            Engine::Log::Error("The replay did not end in the fight it recorded: hash " + HashText(replayed) +
                               " instead of " + HashText(fight->finalHash));
            // Remembered instead of returned, so that a fight asked for with --save-replay is
            // still written below.
            good = false;
        }
    }
    if (!line.saveReplay.empty()) {
        const std::optional<Game::FightReplay> fight = replays->CurrentFight();
        if (const std::optional<std::string> problem = replays->WriteCurrentFight(line.saveReplay)) {
            Engine::Log::Error("--save-replay " + line.saveReplay + ": " + *problem);
            return false;
        }
        // Encoded here only to report the size; the file has already been written above.
        const std::string bytes = fight->Encode();
        runtime.GetReport().Section("fightRecording") = {{"file", line.saveReplay},
                                                         {"scene", fight->scene},
                                                         {"frames", fight->FrameCount()},
                                                         {"seconds", fight->Seconds()},
                                                         {"bytes", bytes.size()},
                                                         {"linkCharacters", fight->LinkText().size()},
                                                         {"knockouts", fight->knockouts.size()},
                                                         {"hash", HashText(fight->finalHash)}};
    }
    return good;
}
