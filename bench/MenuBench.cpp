// The main menu as a player first meets it, cold: nothing of the levels read yet.
//   BM_MenuFirstVisit  loading the menu scene (both level lists build their buttons), then each of its first
//                      frames with the one-player level list open, while the level pictures are read (one
//                      level a frame) and drawn (a few buttons a frame). It reports the load, the mean and
//                      the worst frame, in CPU time of this thread; a hitch shows as a worst frame far above
//                      the mean.
// Run once per process: the level pictures are kept for the rest of a run, so a second visit is warm.

#include "app/Layers.h"
#include "engine/Runtime.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/SceneManager.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "game/progress/GameData.h"
#include "gui/panels/UIPanel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <memory>
#include <numeric>
#include <vector>

namespace {

constexpr float FrameTime = 1.0f / 60.0f;
// Long enough for every level of a large campaign to be read and drawn.
constexpr int MeasuredFrames = 120;

double ThreadCpuMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

void BM_MenuFirstVisit(benchmark::State& state) {
    const std::filesystem::path prefs = std::filesystem::temp_directory_path() / "rb-menu-bench-prefs";
    std::filesystem::remove_all(prefs);
    std::filesystem::create_directories(prefs);
    App::WireLayers(Engine::ComponentRegistry::Global());
    auto runtime = std::make_unique<Engine::Runtime>(Engine::RuntimeOptions{prefs, 1});
    if (!runtime->GetSettings().Override("ads.enabled", "false") || !runtime->Scenes().ReadBuildList()) {
        state.SkipWithError("no build list");
        return;
    }
    std::vector<double> costs;
    double load = 0.0;
    for (auto _ : state) {
        const double before = ThreadCpuMicroseconds();
        runtime->Scenes().LoadNow("MainMenu");
        runtime->Frame(FrameTime);
        load = ThreadCpuMicroseconds() - before;
        Engine::SceneObject* list = runtime->GetScene().FindObject("Canvas")->FindChild("Levels1P");
        if (auto* panel = list ? list->GetComponent<GUI::UIPanel>() : nullptr) {
            panel->Show();
        }
        for (int i = 0; i < MeasuredFrames; ++i) {
            const double start = ThreadCpuMicroseconds();
            runtime->Frame(FrameTime);
            costs.push_back(ThreadCpuMicroseconds() - start);
            Engine::Log::Clear();
        }
    }
    state.counters["load_us"] = load;
    state.counters["mean_us"] =
        std::accumulate(costs.begin(), costs.end(), 0.0) / static_cast<double>(costs.size());
    state.counters["worst_us"] = *std::max_element(costs.begin(), costs.end());
    state.counters["levels"] =
        static_cast<double>(runtime->Scenes().SceneCount() - Game::GameData::Instance()->nonLevelScenes);
    runtime.reset();
    std::filesystem::remove_all(prefs);
}

} // namespace

BENCHMARK(BM_MenuFirstVisit)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
