#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct WindowSize {
    int width = 1280;
    int height = 720;
};

// What the command line asks of one run of the game.
struct CommandLine {
    bool headless = false;
    bool listScenes = false;
    std::string scene;
    std::optional<float> seconds;
    std::optional<int> frames;
    float fps = 60.0f;
    uint32_t seed = 1;
    std::string reportFile;
    std::string prefsDir;
    std::string saveExport;
    std::string saveImport;
    // "--save-restore-aside N": the slot set aside as N becomes the saved game.
    std::optional<int> restoreAside;
    std::string assetsDir;
    // A PNG of frame --frames N, drawn offscreen when headless.
    std::string screenshot;
    // "--set Name=Value": fields of the game record for this run (mode, heroes, style...), in order.
    std::vector<std::pair<std::string, std::string>> recordFields;
    // "--setting KEY=VALUE": keys of assets/settings.json for this run (tests point addresses at a
    // server of their own), in order.
    std::vector<std::pair<std::string, std::string>> settingOverrides;
    // "--autopilot p1|p2": human sides a bot plays through the named axes.
    std::vector<int> autopilots;
    // "--invincible p1|p2": a test option; that human side takes no damage.
    std::vector<int> invincible;
    // "--novice KIND": a scripted first-time player on player 1 (Game::NovicePlayer's kinds).
    std::string novice;
    // "--input FILE": a recorded replay of axis values and touches.
    std::string inputFile;
    // "--replay FILE": plays a fight saved from the result screen; "--replay-link TEXT" one from a link (what
    // follows "#replay=" in the address).
    std::string replayFile;
    std::string replayLink;
    // "--save-replay FILE": the run's last fight is written there when the run ends.
    std::string saveReplay;
    // "--net-server URL": play a match against another device through this match server; "--net-room CODE"
    // joins a friend's room, "--net-room new" makes one; without it the public queue pairs strangers.
    std::string netServer;
    std::string netRoom;
    // The window's first size, or the offscreen picture's.
    WindowSize windowSize;

    // Throws std::invalid_argument with a message for the user on a bad argument.
    static CommandLine Parse(const std::vector<std::string>& arguments);
    static const char* Usage();
};
