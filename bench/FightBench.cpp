// The cost of the game's whole headless frame against a fair floor: Box2D alone stepping the same world.
//   BM_GameFrame/N   one frame of the first campaign arena with N fighters (players and enemies in turn)
//   BM_FairFloor/N   the same world copied into a bare Box2D world (the game's contact filter included),
//                    its computer fighters pushed by the same chase every step, so it stays awake and fights
// Both run a fixed long stretch after the same warm-up, so they are measured in a steady state: each reports
// the mean and 99th percentile of a frame, the physics steps per frame, and the heap allocations per frame
// (counted by a counting allocator while the frames run). The fighters cannot die here, so the fight goes on
// at full strength for as long as the benchmark runs.

#include "app/Layers.h"
#include "bench/Box2DMirror.h"
#include "engine/Runtime.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/AssetPaths.h"
#include "engine/data/JsonFile.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/ai/EnemyAI.h"
#include "game/fighter/StickMan.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <numeric>
#include <string>
#include <vector>

namespace {

// Every allocation of the process is counted while this is on.
std::atomic<bool> counting{false};
std::atomic<long long> allocations{0};

void* Allocate(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) {
        allocations.fetch_add(1, std::memory_order_relaxed);
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

constexpr float FrameTime = 1.0f / 60.0f;
// Past the countdown and well into the brawl: the fighters in each other's reach, the first contacts made and
// as many hits under way at once as the fight will see.
constexpr int WarmUpFrames = 1800;
// The measured stretch: a minute of play.
constexpr int MeasuredFrames = 3600;

// The first campaign arena (its HUD follows the fighters it names) with more fighters spread along the
// floor until there are `count`: players and computer enemies in turn.
nlohmann::json ArenaWith(int count) {
    nlohmann::json scene = Engine::ReadJsonFile(Engine::AssetPaths::Scene("Level1"));
    nlohmann::json& objects = scene["objects"];
    int fighters = 0;
    for (const nlohmann::json& object : objects) {
        fighters += object.value("template", std::string()).starts_with("Hero") ? 1 : 0;
    }
    for (int i = fighters; i < count; ++i) {
        const bool enemy = i % 2 == 1;
        const std::string hero = "Hero" + std::to_string(i % 8) + (enemy ? "AI" : "");
        const float x = -9.0f + 18.0f * static_cast<float>(i) / static_cast<float>(count);
        objects.push_back(
            {{"template", hero}, {"name", hero + "_" + std::to_string(i)}, {"position", {x, 1.0f}}});
    }
    return scene;
}

class Fight {
public:
    explicit Fight(int fighters) {
        std::filesystem::create_directories(prefs_);
        runtime_ = std::make_unique<Engine::Runtime>(Engine::RuntimeOptions{prefs_, 1});
        Engine::SceneLoader loader(runtime_->Templates());
        runtime_->GetScene().Adopt(loader.BuildScene(ArenaWith(fighters), "bench arena"));
        for (Game::StickMan* man : runtime_->GetScene().FindAll<Game::StickMan>()) {
            man->maxHP = 1e9f;
            man->SetCurhp(1e9f);
        }
        for (int i = 0; i < WarmUpFrames; ++i) {
            Frame();
        }
        // A save of the warm-up (the steering hint's) is written on the store's own thread; counted
        // allocations are every thread's, so it is done before the measured frames.
        runtime_->Prefs().Flush(std::chrono::seconds(5));
    }
    ~Fight() {
        runtime_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(prefs_, ignored);
    }

    void Frame() {
        runtime_->Frame(FrameTime);
        Engine::Log::Clear();
    }
    Engine::Runtime& GetRuntime() { return *runtime_; }

    // The computer's fighters as the floor pushes them: the body each steers and the body it chases.
    std::vector<Bench::MirrorWorld::Steered> Steered() const {
        std::vector<Bench::MirrorWorld::Steered> steered;
        for (const Game::EnemyAI* ai : runtime_->GetScene().FindAll<Game::EnemyAI>()) {
            const Engine::RigidBody* own = ai->body.Get();
            const Engine::SceneObject* target = ai->playerTarget.Get();
            const Engine::RigidBody* chased = target ? target->GetComponent<Engine::RigidBody>() : nullptr;
            if (own && chased && own->Body() && chased->Body()) {
                steered.push_back({own->Body(), chased->Body(), ai->liftForce, ai->moveForce});
            }
        }
        return steered;
    }

private:
    std::filesystem::path prefs_ = std::filesystem::temp_directory_path() / "rb-bench-prefs";
    std::unique_ptr<Engine::Runtime> runtime_;
};

// CPU time of this thread: other work on a shared machine does not count against a frame.
double ThreadCpuMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

struct Stretch {
    double meanUs = 0.0;
    double p99Us = 0.0;
    double allocationsPerFrame = 0.0;
    double stepsPerFrame = 0.0;
};

// Times each frame of the measured stretch (CPU time), one benchmark iteration a frame.
template <class Frame>
Stretch Measure(benchmark::State& state, Frame&& frame, const std::function<long long()>& steps) {
    std::vector<double> costs;
    costs.reserve(MeasuredFrames);
    const long long stepsBefore = steps();
    allocations = 0;
    for (auto _ : state) {
        counting = true;
        const double before = ThreadCpuMicroseconds();
        frame();
        const double after = ThreadCpuMicroseconds();
        counting = false;
        costs.push_back(after - before);
    }
    Stretch stretch;
    const double frames = static_cast<double>(costs.size());
    stretch.meanUs = std::accumulate(costs.begin(), costs.end(), 0.0) / frames;
    std::sort(costs.begin(), costs.end());
    stretch.p99Us = costs[std::min(costs.size() - 1, static_cast<size_t>(0.99 * frames))];
    stretch.allocationsPerFrame = static_cast<double>(allocations.load()) / frames;
    stretch.stepsPerFrame = static_cast<double>(steps() - stepsBefore) / frames;
    state.counters["mean_us"] = stretch.meanUs;
    state.counters["p99_us"] = stretch.p99Us;
    state.counters["allocs_per_frame"] = stretch.allocationsPerFrame;
    state.counters["steps_per_frame"] = stretch.stepsPerFrame;
    // Hit slow motion runs fewer steps a game frame: the cost per physics step compares fairly with the
    // floor.
    state.counters["us_per_step"] =
        stretch.stepsPerFrame > 0.0 ? stretch.meanUs / stretch.stepsPerFrame : 0.0;
    return stretch;
}

std::map<std::string, Stretch>& Results() {
    static std::map<std::string, Stretch> results;
    return results;
}

void BM_GameFrame(benchmark::State& state) {
    Fight fight(static_cast<int>(state.range(0)));
    Engine::Runtime& runtime = fight.GetRuntime();
    Results()["game/" + std::to_string(state.range(0))] = Measure(
        state, [&fight] { fight.Frame(); },
        [&runtime] { return static_cast<long long>(runtime.GetTime().physicsSteps); });
}

void BM_FairFloor(benchmark::State& state) {
    Fight fight(static_cast<int>(state.range(0)));
    Bench::MirrorWorld mirror(fight.GetRuntime().Physics().World(), fight.Steered());
    state.counters["steered"] = static_cast<double>(fight.Steered().size());
    const float step = fight.GetRuntime().GetTime().fixedStep;
    float accumulator = 0.0f;
    long long steps = 0;
    Results()["floor/" + std::to_string(state.range(0))] = Measure(
        state,
        [&] {
            // The same physics per frame as the game at full speed: whole fixed steps from an accumulator.
            for (accumulator += FrameTime; accumulator >= step; accumulator -= step) {
                mirror.Step(step, Engine::PhysicsWorld::VelocityIterations,
                            Engine::PhysicsWorld::PositionIterations);
                ++steps;
            }
        },
        [&steps] { return steps; });
    state.counters["awake_bodies"] = mirror.AwakeBodies();
}

BENCHMARK(BM_GameFrame)->Arg(2)->Arg(12)->Iterations(MeasuredFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FairFloor)->Arg(2)->Arg(12)->Iterations(MeasuredFrames)->Unit(benchmark::kMicrosecond);

// How many times the floor's cost the whole game frame is, per frame and per physics step (hit slow motion
// runs fewer steps a frame in the game, so the second is the fairer one).
void PrintRatios() {
    const std::map<std::string, Stretch>& results = Results();
    for (const char* fighters : {"2", "12"}) {
        const auto game = results.find(std::string("game/") + fighters);
        const auto floor = results.find(std::string("floor/") + fighters);
        if (game == results.end() || floor == results.end() || !(floor->second.meanUs > 0.0)) {
            continue;
        }
        const Stretch& g = game->second;
        const Stretch& f = floor->second;
        const double perStep = g.stepsPerFrame > 0.0 && f.stepsPerFrame > 0.0
                                   ? (g.meanUs / g.stepsPerFrame) / (f.meanUs / f.stepsPerFrame)
                                   : 0.0;
        std::printf("%s fighters: game frame / fair floor %.2f per frame, %.2f per physics step (game %.1f "
                    "us a step, floor "
                    "%.1f us); game p99 %.0f us, %.3f allocations a frame\n",
                    fighters, g.meanUs / f.meanUs, perStep,
                    g.stepsPerFrame > 0.0 ? g.meanUs / g.stepsPerFrame : 0.0,
                    f.stepsPerFrame > 0.0 ? f.meanUs / f.stepsPerFrame : 0.0, g.p99Us, g.allocationsPerFrame);
    }
}

// A steady frame allocates nothing: what a fight fills up (Box2D's contact blocks, the sounds and sequences
// running at once, the hit texts shown) takes its room at load, so a single allocation in the measured
// minute fails the bench.
constexpr double MaxAllocationsPerFrame = 0.0;

// False, with the reason, when a game frame allocated: the bench then fails, and so does its test.
bool FramesAllocateNothing() {
    bool clean = true;
    for (const auto& [name, stretch] : Results()) {
        if (name.starts_with("game/") && stretch.allocationsPerFrame > MaxAllocationsPerFrame) {
            std::fprintf(stderr, "%s: %.3f heap allocations a steady frame, at most %.3f allowed\n",
                         name.c_str(), stretch.allocationsPerFrame, MaxAllocationsPerFrame);
            clean = false;
        }
    }
    return clean;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    App::WireLayers(Engine::ComponentRegistry::Global());
    benchmark::RunSpecifiedBenchmarks();
    PrintRatios();
    const bool clean = FramesAllocateNothing();
    benchmark::Shutdown();
    return clean ? 0 : 1;
}
