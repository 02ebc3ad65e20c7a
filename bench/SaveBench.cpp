// What a save costs the frame it happens in, measured against the frames around it (wall time: the cost of
// a save was waiting for the disk, not the processor).
//   BM_FrameWithSave     the game's own save (GameData::SaveGame, as a win or the steering hint saves): the
//                        record is handed to the store's writer and the frame goes on.
//   BM_FrameWithSaveNow  the same save written and synced inside the frame (PreferenceStore::Save, what every
//                        save did before the writer), for the figure beside it.
// Each reports `neighbour_ms` (mean of the frames without a save), `save_frame_ms` (mean of those with one),
// `worst_save_frame_ms`, `worst_neighbour_ms` and `extra_ms` (the difference of the means); the goal is
// extra_ms at most 1.

#include "app/Layers.h"
#include "engine/Runtime.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Settings.h"
#include "game/control/Autopilot.h"
#include "game/progress/GameData.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <numeric>
#include <vector>

namespace {

constexpr float FrameTime = 1.0f / 60.0f;
// Past the countdown, with the fighters moving.
constexpr int WarmUpFrames = 240;
// One save every this many frames: far enough apart that the writer is idle when the next one comes, as
// in play.
constexpr int FramesPerSave = 30;
constexpr int Saves = 40;

double Mean(const std::vector<double>& values) {
    return values.empty()
               ? 0.0
               : std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

void MeasureSaves(benchmark::State& state, bool inTheFrame) {
    // On the disk the game really saves to (the build tree), not a memory file system where syncing is free.
    const std::filesystem::path prefs = std::filesystem::current_path() / "rb-save-bench-prefs";
    std::filesystem::remove_all(prefs);
    std::filesystem::create_directories(prefs);
    App::WireLayers(Engine::ComponentRegistry::Global());
    auto runtime = std::make_unique<Engine::Runtime>(Engine::RuntimeOptions{prefs, 1});
    // The bot fights on player 1's side, so the neighbours are frames of a fight, not of fighters standing
    // still.
    Game::Autopilot::Enable(runtime->GetScene(), false);
    if (!runtime->GetSettings().Override("ads.enabled", "false") || !runtime->Scenes().ReadBuildList() ||
        !runtime->Scenes().LoadNow("Level1")) {
        state.SkipWithError("no Level1");
        return;
    }
    for (int i = 0; i < WarmUpFrames; ++i) {
        runtime->Frame(FrameTime);
    }
    runtime->Prefs().Flush(std::chrono::seconds(5));
    std::vector<double> neighbours;
    std::vector<double> saveFrames;
    for (auto _ : state) {
        for (int frame = 0; frame < FramesPerSave * Saves; ++frame) {
            const bool saving = frame % FramesPerSave == FramesPerSave / 2;
            const auto start = std::chrono::steady_clock::now();
            if (saving) {
                Game::GameData::Instance()->healBoosters = frame % 9 + 1;
                Game::GameData::Instance()->SaveGame();
                if (inTheFrame) {
                    runtime->Prefs().Save();
                }
            }
            runtime->Frame(FrameTime);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            (saving ? saveFrames : neighbours).push_back(ms);
            fprintf(stderr, "%d %.3f\n", frame, ms);
            Engine::Log::Clear();
        }
    }
    state.counters["neighbour_ms"] = Mean(neighbours);
    state.counters["save_frame_ms"] = Mean(saveFrames);
    state.counters["worst_save_frame_ms"] = *std::max_element(saveFrames.begin(), saveFrames.end());
    // A busy machine stalls any frame now and then; the worst neighbour shows how much.
    state.counters["worst_neighbour_ms"] = *std::max_element(neighbours.begin(), neighbours.end());
    state.counters["extra_ms"] = Mean(saveFrames) - Mean(neighbours);
    runtime->Prefs().Finish(std::chrono::seconds(5));
    runtime.reset();
    std::filesystem::remove_all(prefs);
}

void BM_FrameWithSave(benchmark::State& state) {
    MeasureSaves(state, false);
}

void BM_FrameWithSaveNow(benchmark::State& state) {
    MeasureSaves(state, true);
}

} // namespace

BENCHMARK(BM_FrameWithSave)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWithSaveNow)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
