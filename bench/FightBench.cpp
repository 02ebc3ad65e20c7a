// The cost of the game's whole headless frame against Box2D alone stepping the same bodies and joints.
//   BM_GameFrame/N   one frame of the first campaign arena with N fighters (players and enemies in turn)
//   BM_Box2DOnly/N   the same world copied into a bare Box2D world, stepped for one frame's physics
// The fighters cannot die here, so the fight goes on at full strength for as long as the benchmark runs.

#include "app/Layers.h"
#include "bench/Box2DMirror.h"
#include "engine/Runtime.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetPaths.h"
#include "engine/data/JsonFile.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "game/fighter/StickMan.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr float FrameTime = 1.0f / 60.0f;
// Past the countdown, with the fighters already in each other's reach.
constexpr int WarmUpFrames = 300;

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

private:
    std::filesystem::path prefs_ = std::filesystem::temp_directory_path() / "rb-bench-prefs";
    std::unique_ptr<Engine::Runtime> runtime_;
};

void BM_GameFrame(benchmark::State& state) {
    Fight fight(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        fight.Frame();
    }
}

void BM_Box2DOnly(benchmark::State& state) {
    Fight fight(static_cast<int>(state.range(0)));
    const std::unique_ptr<b2World> world = Bench::MirrorWorld(fight.GetRuntime().Physics().World());
    const float step = fight.GetRuntime().GetTime().fixedStep;
    float accumulator = 0.0f;
    for (auto _ : state) {
        // The same physics per frame as the game: whole fixed steps from an accumulator.
        for (accumulator += FrameTime; accumulator >= step; accumulator -= step) {
            world->Step(step, 8, 3);
        }
    }
}

BENCHMARK(BM_GameFrame)->Arg(2)->Arg(12)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Box2DOnly)->Arg(2)->Arg(12)->Unit(benchmark::kMicrosecond);

// Prints the usual table, then how many times Box2D's own cost the whole game frame is.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration) {
                times_[run.benchmark_name()] = run.GetAdjustedRealTime();
            }
        }
    }
    void PrintRatios() const {
        for (const char* fighters : {"2", "12"}) {
            const auto game = times_.find(std::string("BM_GameFrame/") + fighters);
            const auto box2d = times_.find(std::string("BM_Box2DOnly/") + fighters);
            if (game != times_.end() && box2d != times_.end() && box2d->second > 0.0) {
                std::printf("game frame / Box2D alone, %s fighters: %.2f\n", fighters,
                            game->second / box2d->second);
            }
        }
    }

private:
    std::map<std::string, double> times_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    App::WireLayers(Engine::ComponentRegistry::Global());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
