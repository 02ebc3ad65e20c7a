#include "app/WindowedRun.h"

#include "app/FrameInput.h"
#include "app/HeadlessRun.h"
#include "engine/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextCache.h"
#include "engine/ui/UIImage.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace {

// Draws every frame of the runtime into a window or an offscreen picture and keeps the screenshot.
class Presenter {
public:
    Presenter(Engine::Runtime& runtime, Engine::Window& window, const CommandLine& line)
        : runtime_(runtime), window_(window), renderer_(window.Renderer()), world_(renderer_),
          screenshot_(line.screenshot), screenshotFrame_(line.frames.value_or(0)) {
        // Input reaches the canvases through FrameInput, which also plays a replay; nothing here may replace
        // it.
        runtime_.onRender = [this] { Draw(); };
        Engine::UIImage::SetSpriteSource([this](const std::string& name, Engine::Vector2 pixelSize,
                                                Engine::Renderer&) { return UiSprite(name, pixelSize); });
        FollowWindowSize();
    }
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;
    ~Presenter() {
        runtime_.onRender = nullptr;
        Engine::UIImage::SetSpriteSource({});
        Engine::TextCache::Release(renderer_);
    }

    // A screenshot that was asked for and not written fails the run.
    int ExitCode() const { return screenshot_.empty() || saved_ ? 0 : 1; }

    // Pointers arrive in window units and are drawn in pixels; both can change with every resize.
    void FollowWindowSize() {
        const Engine::PixelExtent windowSize = window_.WindowSize();
        const Engine::PixelExtent pixelSize = window_.PixelSize();
        Engine::Input::Global().SetViewport(
            {static_cast<float>(windowSize.width), static_cast<float>(windowSize.height)},
            {static_cast<float>(pixelSize.width), static_cast<float>(pixelSize.height)});
    }

private:
    // UI pictures share the world's vector sprites, rasterised at the size they are shown at.
    std::optional<Engine::UiSprite> UiSprite(const std::string& name, Engine::Vector2 pixelSize) {
        const Engine::ShapeDefinition* definition = world_.Sprites().Definition(name);
        if (!definition || definition->size.x <= 0.0f || definition->size.y <= 0.0f) {
            return std::nullopt;
        }
        const float pixelsPerUnit =
            std::max(pixelSize.x / definition->size.x, pixelSize.y / definition->size.y);
        return Engine::UiSprite{world_.Sprites().Texture(name, pixelsPerUnit),
                                definition->size * pixelsPerUnit};
    }

    void Draw() {
        world_.Render(runtime_.GetScene());
        Engine::Canvas::DrawAll(runtime_.GetScene(), renderer_);
        // Read before presenting: a window's back buffer is undefined after the swap.
        if (++frame_ == screenshotFrame_ && !screenshot_.empty()) {
            saved_ = Engine::Screenshot::SavePng(renderer_.ReadPixels(), screenshot_);
        }
        renderer_.Present();
    }

    Engine::Runtime& runtime_;
    Engine::Window& window_;
    Engine::SdlRenderer renderer_;
    Engine::WorldRenderer world_;
    std::string screenshot_;
    int screenshotFrame_;
    int frame_ = 0;
    bool saved_ = false;
};

// Seconds since the last call; a stall (a dragged window, a breakpoint) must not arrive as one enormous step.
class FrameClock {
public:
    float Tick() {
        const auto now = std::chrono::steady_clock::now();
        const float elapsed = std::chrono::duration<float>(now - last_).count();
        last_ = now;
        return std::clamp(elapsed, 0.0f, 0.1f);
    }

private:
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

int RunInWindow(Engine::Runtime& runtime, const CommandLine& line, FrameInput& frameInput) {
    const std::unique_ptr<Engine::Window> window =
        Engine::Window::Open("Ragdoll Brawl", line.windowSize.width, line.windowSize.height);
    if (!window) {
        return 1;
    }
    Presenter presenter(runtime, *window, line);
    Engine::Input& input = Engine::Input::Global();
    frameInput.SetPolledByWindow(true);
    FrameClock clock;
    const int frames = line.frames.value_or(-1);
    for (int frame = 0; frames < 0 || frame < frames; ++frame) {
        input.BeginFrame();
        window->PollEvents([&input](const SDL_Event& event) { input.HandleEvent(event); });
        if (window->CloseRequested() || runtime.QuitRequested()) {
            break;
        }
        presenter.FollowWindowSize();
        runtime.Frame(clock.Tick());
    }
    return presenter.ExitCode();
}

int RunOffscreen(Engine::Runtime& runtime, const CommandLine& line) {
    const std::unique_ptr<Engine::Window> window =
        Engine::Window::OpenOffscreen(line.windowSize.width, line.windowSize.height);
    if (!window) {
        return 1;
    }
    Presenter presenter(runtime, *window, line);
    const int code = RunHeadless(runtime, line);
    return code != 0 ? code : presenter.ExitCode();
}

} // namespace

int RunWindowed(Engine::Runtime& runtime, const CommandLine& line, FrameInput& input) {
    return line.headless ? RunOffscreen(runtime, line) : RunInWindow(runtime, line, input);
}
