/*
 * Turns the program's arguments into a CommandLine, or throws std::invalid_argument with a message
 * that quotes the option at fault. Parse looks up each argument that takes a value in a table,
 * whose setter checks the text through the small parsers above it and stores the result. Rules
 * that join two options, such as a room needing a server, are checked after the last argument, so
 * the order in which options are given does not matter. Empty strings and empty optionals in the
 * result mean "not given", and the later checks rely on that.
 */
#include "app/CommandLine.h"

#include "engine/platform/Portable.h"
#include "game/control/NovicePlayer.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

namespace {

// Longer runs than a day, or faster than 1000 frames a second, are typing mistakes; so the frame count
// of any run allowed (at most 86.4 million) fits an int.
constexpr double MaxSeconds = 86400.0;
// Bounds --frames directly, and --seconds times --fps after the loop. It lies well under the
// largest 32-bit int, about 2.1 billion.
constexpr double MaxFrames = 100000000.0;
constexpr double MaxFps = 1000.0;
constexpr double MaxSetAside = 1000000.0;

// Whole numbers in full: "4.29497e+09" in a message would itself be refused as a whole number.
std::string Describe(double value) {
    // The 1e15 limit keeps the cast inside the range of long long. Infinity equals its own floor,
    // so this limit is what sends it to the stream below.
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        return std::to_string(static_cast<long long>(value));
    }
    std::ostringstream text;
    text << value;
    return text.str();
}

// A number from min to max; NaN, infinities and anything that would wrap are refused with the range.
template <class V> V ParseNumber(const std::string& option, const std::string& text, double min, double max) {
    // V decides what is accepted: with int or uint32_t a fraction such as "1.5" stops at the point
    // and is refused, while float takes it.
    V value{};
    const auto [end, error] = Engine::Portable::FromChars(text.data(), text.data() + text.size(), value);
    const std::string range = Describe(min) + " to " + Describe(max);
    // The read must end at the last character, so "60x" is refused instead of passing as 60. NaN
    // compares false with both limits, so only the isfinite test stops it. The limits are compared
    // as double, which holds each int, uint32_t and float value exactly.
    if (error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(static_cast<double>(value)) || static_cast<double>(value) < min ||
        static_cast<double>(value) > max) {
        // For example, --fps 0 gives: --fps expects a number from 1 to 1000, not "0".
        throw std::invalid_argument(option + " expects " +
                                    (std::is_integral_v<V> ? "a whole number" : "a number") + " from " +
                                    range + ", not \"" + text + "\"");
    }
    return value;
}

// "1280x720": the window's or the offscreen picture's size in pixels.
WindowSize ParseSize(const std::string& text) {
    // Splits at the first small "x". In "1280x720x2" the second part is "720x2", which ParseNumber
    // refuses because of what follows the 720.
    const size_t cross = text.find('x');
    if (cross == std::string::npos) {
        throw std::invalid_argument("--size expects WIDTHxHEIGHT, not \"" + text + "\"");
    }
    return {ParseNumber<int>("--size", text.substr(0, cross), 64, 8192),
            ParseNumber<int>("--size", text.substr(cross + 1), 64, 8192)};
}

// "Name=Value"; the value may be empty, the name may not.
std::pair<std::string, std::string> ParseAssignment(const std::string& text) {
    // Only the first "=" splits, so "A=b=c" gives the name "A" and the value "b=c". The name
    // itself is not checked here.
    const size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0) {
        throw std::invalid_argument("--set expects NAME=VALUE, not \"" + text + "\"");
    }
    return {text.substr(0, equals), text.substr(equals + 1)};
}

// "p1" or "p2": which human side.
int ParsePlayer(const std::string& option, const std::string& text) {
    if (text != "p1" && text != "p2") {
        throw std::invalid_argument(option + " expects p1 or p2, not \"" + text + "\"");
    }
    // The check above leaves only two texts, so anything but "p1" is "p2" here.
    return text == "p1" ? 1 : 2;
}

// "KEY=VALUE" for a key of the settings file; whether the key exists is checked once they are loaded.
std::pair<std::string, std::string> ParseSetting(const std::string& text) {
    // Splits at the first "=" as --set does, so a value such as an address may contain more of
    // them.
    const size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0) {
        throw std::invalid_argument("--setting expects KEY=VALUE, not \"" + text + "\"");
    }
    return {text.substr(0, equals), text.substr(equals + 1)};
}

} // namespace

// Starts from the defaults in the struct and overwrites only what is given. It stops at the first
// bad argument by throwing, so a caller never gets a half-filled result.
CommandLine CommandLine::Parse(const std::vector<std::string>& arguments) {
    CommandLine line;
    using Setter = std::function<void(const std::string&)>;
    // A flag given twice is a mistake unless it collects values (marked Many): the second value would
    // silently win.
    enum Count { Once, Many };
    // One row of the table: whether the option may be repeated, and what to do with its value.
    struct Flag {
        Count count;
        Setter set;
    };
    // The setters hold a reference to the local line, so the table must not outlive this call. To
    // add an option with a value, add a row here; options without one are handled in the loop
    // below.
    const std::map<std::string, Flag> withValue = {
        {"--scene", {Once, [&](const std::string& v) { line.scene = v; }}},
        {"--seconds",
         {Once,
          [&](const std::string& v) { line.seconds = ParseNumber<float>("--seconds", v, 0, MaxSeconds); }}},
        {"--frames",
         {Once, [&](const std::string& v) { line.frames = ParseNumber<int>("--frames", v, 0, MaxFrames); }}},
        {"--fps",
         {Once, [&](const std::string& v) { line.fps = ParseNumber<float>("--fps", v, 1, MaxFps); }}},
        {"--seed",
         {Once,
          [&](const std::string& v) { line.seed = ParseNumber<uint32_t>("--seed", v, 0, UINT32_MAX); }}},
        {"--save-restore-aside",
         {Once,
          [&](const std::string& v) {
              line.restoreAside = ParseNumber<int>("--save-restore-aside", v, 1, MaxSetAside);
          }}},
        {"--report", {Once, [&](const std::string& v) { line.reportFile = v; }}},
        {"--prefs-dir", {Once, [&](const std::string& v) { line.prefsDir = v; }}},
        {"--save-export", {Once, [&](const std::string& v) { line.saveExport = v; }}},
        {"--save-import", {Once, [&](const std::string& v) { line.saveImport = v; }}},
        {"--assets", {Once, [&](const std::string& v) { line.assetsDir = v; }}},
        {"--screenshot", {Once, [&](const std::string& v) { line.screenshot = v; }}},
        {"--size", {Once, [&](const std::string& v) { line.windowSize = ParseSize(v); }}},
        {"--set", {Many, [&](const std::string& v) { line.recordFields.push_back(ParseAssignment(v)); }}},
        {"--setting",
         {Many, [&](const std::string& v) { line.settingOverrides.push_back(ParseSetting(v)); }}},
        {"--autopilot",
         {Many, [&](const std::string& v) { line.autopilots.push_back(ParsePlayer("--autopilot", v)); }}},
        {"--input", {Once, [&](const std::string& v) { line.inputFile = v; }}},
        {"--replay", {Once, [&](const std::string& v) { line.replayFile = v; }}},
        {"--replay-link", {Once, [&](const std::string& v) { line.replayLink = v; }}},
        {"--save-replay", {Once, [&](const std::string& v) { line.saveReplay = v; }}},
        {"--novice",
         {Once,
          [&](const std::string& v) {
              // Parsed here only to refuse an unknown kind at once; the parsed player is dropped
              // and the text itself is kept.
              if (!Game::NovicePlayer::Parse(v)) {
                  throw std::invalid_argument(std::string("--novice expects ") + Game::NovicePlayer::Names() +
                                              ", not \"" + v + "\"");
              }
              line.novice = v;
          }}},
        {"--invincible",
         {Many, [&](const std::string& v) { line.invincible.push_back(ParsePlayer("--invincible", v)); }}},
        {"--net-server", {Once, [&](const std::string& v) { line.netServer = v; }}},
        {"--net-room", {Once, [&](const std::string& v) { line.netRoom = v; }}},
    };
    // The Once options seen so far.
    std::set<std::string> given;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--headless") {
            line.headless = true;
        } else if (argument == "--list-scenes") {
            line.listScenes = true;
        } else if (auto flag = withValue.find(argument); flag != withValue.end()) {
            if (i + 1 >= arguments.size()) {
                throw std::invalid_argument(argument + " expects a value");
            }
            // An empty value would read as "not given" further on: the player's own saves for
            // --prefs-dir "", the console for --report "".
            if (arguments[i + 1].empty()) {
                throw std::invalid_argument(argument + " expects a value, not an empty one");
            }
            // The Count test comes first, so a Many option never enters the set and can be
            // repeated. For a Once option, insert reports false when the name is already there.
            if (flag->second.count == Once && !given.insert(argument).second) {
                throw std::invalid_argument(argument + " is given more than once");
            }
            // The increment steps over the value, so the loop goes on with the next option and
            // does not read the value as one.
            flag->second.set(arguments[++i]);
        } else {
            throw std::invalid_argument("unknown argument \"" + argument + "\"");
        }
    }
    // Without --fps this uses the default of 60, so --seconds 10 stands for 600 frames. The
    // product is taken in double, before any conversion to int.
    if (line.seconds && static_cast<double>(*line.seconds) * line.fps > MaxFrames) {
        throw std::invalid_argument("--seconds times --fps gives more than " + Describe(MaxFrames) +
                                    " frames");
    }
    // An empty text can only mean the option was not given, as the loop refuses empty values. The
    // two checks below rely on this as well.
    if (!line.netRoom.empty() && line.netServer.empty()) {
        throw std::invalid_argument(
            "--net-room needs --net-server URL: the match server that holds the room");
    }
    if (!line.replayFile.empty() && !line.replayLink.empty()) {
        throw std::invalid_argument("--replay and --replay-link each play a fight: give one of them");
    }
    // --frames 0 is allowed by itself, but it leaves no frame to draw. --seconds does not help
    // here, since the picture is tied to a frame number.
    if (!line.screenshot.empty() && (!line.frames || *line.frames < 1)) {
        throw std::invalid_argument("--screenshot needs --frames N with N of at least 1: the frame to write");
    }
    return line;
}

// This text is written by hand and not built from the table in Parse, so a new option does not
// appear here by itself. It is a string literal: the caller must not free it.
const char* CommandLine::Usage() {
    return "usage: ragdoll-brawl [--headless] [--scene NAME] [--seconds S | --frames N] [--fps 60] [--seed "
           "N]\n"
           "                     [--report FILE] [--prefs-dir DIR] [--assets DIR] [--screenshot FILE "
           "--frames N]\n"
           "                     [--size WIDTHxHEIGHT] [--set FIELD=VALUE ...] [--autopilot p1|p2 ...]\n"
           "                     [--input FILE] [--invincible p1|p2 ...] [--novice KIND] [--save-replay "
           "FILE]\n"
           "                     [--net-server URL [--net-room CODE|new]]\n"
           "       ragdoll-brawl --replay FILE | --replay-link TEXT [--headless] [--report FILE]\n"
           "       ragdoll-brawl --list-scenes\n"
           "       ragdoll-brawl --save-export FILE | --save-import FILE [--prefs-dir DIR]\n"
           "       ragdoll-brawl --save-restore-aside N [--prefs-dir DIR]\n";
}
