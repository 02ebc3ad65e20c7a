#include "app/HeadlessRun.h"

#include "app/ReplayRun.h"
#include "app/SaveTransfer.h"
#include "engine/Runtime.h"
#include "engine/audio/Audio.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/FileWrite.h"
#include "engine/platform/Log.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiReport.h"
#include "game/online/NetMatch.h"
#include "game/progress/GameData.h"
#include "game/replay/Replays.h"
#include "gui/screens/ResultPanel.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <optional>
#include <thread>

#include <unistd.h>

namespace {

// The result screen's words once it is up, else "".
std::string ResultShown(Engine::Runtime& runtime) {
    for (GUI::ResultPanel* panel : runtime.GetScene().FindAll<GUI::ResultPanel>()) {
        if (panel->IsActiveAndEnabled() && panel->resultText &&
            panel->resultText->Object().ActiveInHierarchy()) {
            return panel->resultText->text;
        }
    }
    return "";
}

int FrameCount(const CommandLine& line) {
    if (line.frames) {
        return *line.frames;
    }
    return static_cast<int>(std::lround(line.seconds.value_or(10.0f) * line.fps));
}

nlohmann::ordered_json FrameCost(std::vector<double> costs) {
    if (costs.empty()) {
        return {{"mean", 0.0}, {"p99", 0.0}};
    }
    const double mean = std::accumulate(costs.begin(), costs.end(), 0.0) / static_cast<double>(costs.size());
    std::sort(costs.begin(), costs.end());
    const size_t p99 = std::min(costs.size() - 1, static_cast<size_t>(std::ceil(0.99 * costs.size())) - 1);
    return {{"mean", mean}, {"p99", costs[p99]}};
}

// Resident memory in kilobytes, from /proc; 0 where there is none (the browser).
long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    if (!(statm >> pages >> resident)) {
        return 0;
    }
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// Mean frame cost and body count over each quarter of the run: whether the cost per body stays flat as
// an endless run's waves grow.
nlohmann::ordered_json Quarters(const std::vector<double>& costs, const std::vector<size_t>& bodies) {
    nlohmann::ordered_json quarters = nlohmann::ordered_json::array();
    const size_t count = costs.size();
    for (size_t quarter = 0; quarter < 4 && count >= 4; ++quarter) {
        const size_t begin = count * quarter / 4;
        const size_t end = count * (quarter + 1) / 4;
        double cost = 0.0;
        double bodyCount = 0.0;
        for (size_t i = begin; i < end; ++i) {
            cost += costs[i];
            bodyCount += static_cast<double>(bodies[i]);
        }
        const double frames = static_cast<double>(end - begin);
        quarters.push_back({{"meanMs", cost / frames}, {"bodies", bodyCount / frames}});
    }
    return quarters;
}

std::string HashText(uint64_t hash) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

} // namespace

// The report of a run, from the frame costs and body counts it measured.
int WriteReport(Engine::Runtime& runtime, const CommandLine& line, std::vector<double> costs,
                std::vector<size_t> bodies, long memoryAtQuarter, double wallTime);

int RunHeadless(Engine::Runtime& runtime, const CommandLine& line) {
    // A replay runs as many frames as its fight had, each with the real time it was given then.
    const Game::Replays* replays = Game::Replays::Current();
    const int frames = replays && replays->Playing() ? static_cast<int>(replays->PlayingFight()->FrameCount())
                                                     : FrameCount(line);
    const float frameTime = 1.0f / line.fps;
    // Filled in up front (not only reserved: untouched pages are not resident yet), so the memory a long
    // run reports does not grow with its own frame list.
    std::vector<double> costs(static_cast<size_t>(frames));
    std::vector<size_t> bodies(static_cast<size_t>(frames));
    long memoryAtQuarter = 0;
    // The sounds' names are read before the first frame, as a player's game has read them on its splash
    // screen long before any fight: a run started straight into a fight would otherwise pay for it inside the
    // fight's first frame.
    Engine::Audio::Recorder();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames && !runtime.QuitRequested(); ++i) {
        // Between frames, outside the measured cost: fetches land in the frame after they started.
        runtime.Web().WaitForTransfers();
        const auto before = std::chrono::steady_clock::now();
        // A match started from the menus runs its ticks as the run's frames, at the fixed frame time.
        Game::NetMatch* match = Game::NetMatch::Current();
        if (!match || !match->Advance(frameTime)) {
            runtime.Frame(frameTime);
        }
        Game::NetMatch::EndIfArenaLeft();
        costs[static_cast<size_t>(i)] =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count();
        bodies[static_cast<size_t>(i)] = runtime.Physics().BodyCount();
        if (i == frames / 4) {
            memoryAtQuarter = ResidentKilobytes();
        }
    }
    const double wallTime = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const bool replaysGood = ReportReplays(runtime, line);
    const int code =
        WriteReport(runtime, line, std::move(costs), std::move(bodies), memoryAtQuarter, wallTime);
    return code != 0 ? code : replaysGood ? 0 : 1;
}

int WriteReport(Engine::Runtime& runtime, const CommandLine& line, std::vector<double> costs,
                std::vector<size_t> bodies, long memoryAtQuarter, double wallTime) {
    // Before the report, so its log says whether the progress of the run reached the disk.
    const bool saved = FinishSaving(runtime.Prefs());
    const Engine::Time& time = runtime.GetTime();
    // A run the player left early (the exit question) ran fewer frames than it asked for.
    const size_t ran = std::min(costs.size(), static_cast<size_t>(time.frameCount));
    costs.resize(ran);
    bodies.resize(ran);
    nlohmann::ordered_json report = {
        {"scene", runtime.Scenes().ActiveSceneName()},
        {"seed", line.seed},
        {"frames", time.frameCount},
        {"physicsSteps", time.physicsSteps},
        {"gameTime", time.gameTime},
        {"wallTime", wallTime},
        {"frameCostByQuarter", Quarters(costs, bodies)},
        {"frameCostMs", FrameCost(std::move(costs))},
        {"memoryKb", {{"atQuarter", memoryAtQuarter}, {"atEnd", ResidentKilobytes()}}},
        {"hash", HashText(runtime.Physics().PoseHash())},
        {"log", Engine::Log::FormattedLines()}};
    runtime.GetReport().Section("ui") = Engine::UiReport(runtime.GetScene());
    for (const auto& [key, section] : runtime.GetReport().Sections().items()) {
        report[key] = section;
    }
    // Log lines quote bytes from damaged files: they are replaced, so the report is always written.
    const std::string text = report.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    // A run whose progress was lost fails, so a script never takes it for a good one.
    const int code = saved ? 0 : 1;
    if (line.reportFile.empty()) {
        if (std::printf("%s\n", text.c_str()) < 0 || std::fflush(stdout) != 0) {
            Engine::Log::Error("Cannot write the report to the standard output");
            return 1;
        }
        return code;
    }
    if (const std::optional<std::string> problem = Engine::WriteWholeFile(line.reportFile, text + "\n")) {
        Engine::Log::Error("Cannot write the report to " + line.reportFile + ": " + *problem);
        return 1;
    }
    return code;
}

// A match against another device runs in real time: its ticks wait for the other side's inputs, which arrive
// at the network's pace. The game's frames are the match's ticks once it is on; before (matchmaking, the
// other seat not there yet) and after it, plain frames of the fixed frame time.
int RunHeadlessNet(Engine::Runtime& runtime, const CommandLine& line) {
    using Clock = std::chrono::steady_clock;
    const Game::GameData& record = *Game::GameData::Instance();
    Game::NetSettings settings;
    settings.server = line.netServer;
    settings.createRoom = line.netRoom == "new";
    settings.room = settings.createRoom ? "" : line.netRoom;
    settings.autopilot = !line.autopilots.empty();
    settings.nick = record.p1nick.empty() ? "Bot" : record.p1nick;
    settings.hero = record.p1Hero;
    settings.weapon = record.p1Weapon;
    settings.seconds = line.seconds.value_or(60.0f);
    Game::NetMatch& match = Game::NetMatch::Begin(runtime, settings);
    const float frameTime = 1.0f / line.fps;
    // However the other side behaves, the run ends: the match's length, a minute to find a match, and a bit.
    const auto deadline =
        Clock::now() + std::chrono::duration<double>(static_cast<double>(settings.seconds) + 90.0);
    const auto start = Clock::now();
    auto last = start;
    std::vector<double> costs;
    std::vector<size_t> bodies;
    while (!runtime.QuitRequested()) {
        const auto now = Clock::now();
        const double elapsed = std::chrono::duration<double>(now - last).count();
        last = now;
        const auto before = Clock::now();
        if (!match.Advance(elapsed)) {
            // A match that ended in its arena ends the run once the result screen is up; one that never
            // reached it, at once.
            const bool inArena = runtime.Scenes().ActiveSceneName().starts_with("Multiplayer");
            if (match.GetPhase() == Game::NetMatch::Phase::Over &&
                (!ResultShown(runtime).empty() || match.SecondsOver() > (inArena ? 10.0 : 0.2))) {
                break;
            }
            runtime.Frame(frameTime);
        }
        costs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - before).count());
        bodies.push_back(runtime.Physics().BodyCount());
        if (now > deadline) {
            Engine::Log::Error("The match did not end in time; the run stops");
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    runtime.GetReport().Section("net") = match.Report();
    runtime.GetReport().Section("net")["result"] = ResultShown(runtime);
    Game::NetMatch::End();
    const double wallTime = std::chrono::duration<double>(Clock::now() - start).count();
    return WriteReport(runtime, line, std::move(costs), std::move(bodies), 0L, wallTime);
}
