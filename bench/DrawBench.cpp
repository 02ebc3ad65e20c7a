// What drawing one frame of a fight costs the CPU, apart from the pixels: a campaign fight (Level1 unless
// named) at a phone's 2340x1080, the bot on player 1 and nobody able to die, drawn offscreen through the
// game's own renderer. It warms up past the countdown, then draws a measured stretch of frames and prints
// their mean submissions, triangles and pixels filled (in screens). Under callgrind only the measured frames'
// drawing is collected (bench/README.md): the game's side is what is left after the calls into SDL, which
// queue and rasterise.
//   draw_bench [SCENE] [WIDTHxHEIGHT]

#include "app/Layers.h"
#include "engine/Runtime.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneManager.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/platform/Window.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextCache.h"
#include "engine/ui/UIImage.h"
#include "game/combat/Invincibility.h"
#include "game/control/Autopilot.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <stdlib.h>

namespace {

constexpr float FrameTime = 1.0f / 60.0f;
// Past the countdown and the first blows; the last frames of it are drawn too, so every sprite the fight
// shows has been made before the measured stretch.
constexpr int WarmUpFrames = 600;
constexpr int DrawnWarmUpFrames = 30;
constexpr int MeasuredFrames = 60;

struct Totals {
    double submissions = 0.0;
    double triangles = 0.0;
    double screens = 0.0;
};

int Run(const std::string& scene, int width, int height) {
    // A folder of this run's own: test runs in other build trees may bench at the same time.
    std::string pattern = (std::filesystem::temp_directory_path() / "rb-draw-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::fprintf(stderr, "no preference folder\n");
        return 1;
    }
    const std::filesystem::path prefs = pattern;
    App::WireLayers(Engine::ComponentRegistry::Global());
    auto runtime = std::make_unique<Engine::Runtime>(Engine::RuntimeOptions{prefs, 1});
    if (!runtime->GetSettings().Override("ads.enabled", "false") || !runtime->Scenes().ReadBuildList()) {
        std::fprintf(stderr, "no build list\n");
        return 1;
    }
    Game::Autopilot::Enable(runtime->GetScene(), false);
    Game::Invincibility::Set(1, true);
    Game::Invincibility::Set(2, true);
    if (!runtime->Scenes().LoadNow(scene)) {
        return 1;
    }
    const std::unique_ptr<Engine::Window> window = Engine::Window::OpenOffscreen(width, height);
    if (!window) {
        return 1;
    }
    {
        Engine::SdlRenderer renderer(window->Renderer());
        Engine::WorldRenderer world(renderer);
        Engine::UIImage::SetSpriteSource([&world](const std::string& name, Engine::Vector2 pixelSize,
                                                  Engine::Renderer&) -> std::optional<Engine::UiSprite> {
            const Engine::ShapeDefinition* definition = world.Sprites().Definition(name);
            if (!definition || definition->size.x <= 0.0f || definition->size.y <= 0.0f) {
                return std::nullopt;
            }
            const float pixelsPerUnit =
                std::max(pixelSize.x / definition->size.x, pixelSize.y / definition->size.y);
            return Engine::UiSprite{world.Sprites().Texture(name, pixelsPerUnit),
                                    definition->size * pixelsPerUnit};
        });
        bool drawing = true;
        bool measuring = false;
        Totals totals;
        runtime->onRender = [&] {
            if (!drawing) {
                return;
            }
            if (measuring) {
                CALLGRIND_TOGGLE_COLLECT;
            }
            world.Render(runtime->GetScene());
            Engine::Canvas::DrawAll(runtime->GetScene(), renderer);
            renderer.Present();
            Engine::TextCache::FrameDrawn(renderer);
            if (measuring) {
                CALLGRIND_TOGGLE_COLLECT;
                const Engine::RenderStats stats = renderer.FrameStats();
                totals.submissions += stats.submissions;
                totals.triangles += stats.triangles;
                totals.screens += stats.pixelsFilled / (static_cast<double>(width) * height);
            }
        };
        for (int i = 0; i < WarmUpFrames; ++i) {
            drawing = i < 5 || i >= WarmUpFrames - DrawnWarmUpFrames;
            runtime->Frame(FrameTime);
            Engine::Log::Clear();
        }
        measuring = true;
        for (int i = 0; i < MeasuredFrames; ++i) {
            runtime->Frame(FrameTime);
            Engine::Log::Clear();
        }
        std::printf("%s at %dx%d, a frame over %d: %.1f submissions, %.0f triangles, %.2f screens filled\n",
                    scene.c_str(), width, height, MeasuredFrames, totals.submissions / MeasuredFrames,
                    totals.triangles / MeasuredFrames, totals.screens / MeasuredFrames);
        runtime->onRender = nullptr;
        Engine::UIImage::SetSpriteSource({});
        Engine::TextCache::Release(renderer);
    }
    runtime.reset();
    std::error_code ignored;
    std::filesystem::remove_all(prefs, ignored);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string scene = argc > 1 ? argv[1] : "Level1";
    int width = 2340;
    int height = 1080;
    if (argc > 2 && std::sscanf(argv[2], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "usage: draw_bench [SCENE] [WIDTHxHEIGHT]\n");
        return 2;
    }
    return Run(scene, width, height);
}
