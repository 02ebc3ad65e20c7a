#include "app/WindowedRun.h"

#include "app/HeadlessRun.h"
#include "engine/Runtime.h"
#include "engine/platform/Window.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/WorldRenderer.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace {

// Draws every frame of the runtime into a window or an offscreen picture, and keeps the screenshot.
class Presenter {
public:
    Presenter(Engine::Runtime& runtime, Engine::Window& window, const CommandLine& line,
              const PresentationHooks& hooks)
        : runtime_(runtime), renderer_(window.Renderer()), world_(renderer_), drawUi_(hooks.drawUi),
          screenshot_(line.screenshot), screenshotFrame_(line.frames.value_or(0)) {
        runtime_.onRender = [this] { Draw(); };
    }
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;
    ~Presenter() { runtime_.onRender = nullptr; }

    // A screenshot that was asked for and not written fails the run.
    int ExitCode() const { return screenshot_.empty() || saved_ ? 0 : 1; }

private:
    void Draw() {
        world_.Render(runtime_.GetScene());
        if (drawUi_) {
            drawUi_(renderer_);
        }
        // Read before presenting: a window's back buffer is undefined after the swap.
        if (++frame_ == screenshotFrame_ && !screenshot_.empty()) {
            saved_ = Engine::Screenshot::SavePng(renderer_.ReadPixels(), screenshot_);
        }
        renderer_.Present();
    }

    Engine::Runtime& runtime_;
    Engine::SdlRenderer renderer_;
    Engine::WorldRenderer world_;
    std::function<void(Engine::Renderer&)> drawUi_;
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

int RunInWindow(Engine::Runtime& runtime, const CommandLine& line, const PresentationHooks& hooks) {
    const std::unique_ptr<Engine::Window> window = Engine::Window::Open();
    if (!window) {
        return 1;
    }
    Presenter presenter(runtime, *window, line, hooks);
    FrameClock clock;
    const int frames = line.frames.value_or(-1);
    for (int frame = 0; frames < 0 || frame < frames; ++frame) {
        if (hooks.beginFrame) {
            hooks.beginFrame(*window);
        }
        window->PollEvents(hooks.onEvent);
        if (window->CloseRequested()) {
            break;
        }
        runtime.Frame(clock.Tick());
    }
    return presenter.ExitCode();
}

int RunOffscreen(Engine::Runtime& runtime, const CommandLine& line, const PresentationHooks& hooks) {
    const std::unique_ptr<Engine::Window> window = Engine::Window::OpenOffscreen();
    if (!window) {
        return 1;
    }
    Presenter presenter(runtime, *window, line, hooks);
    const int code = RunHeadless(runtime, line);
    return code != 0 ? code : presenter.ExitCode();
}

} // namespace

int RunWindowed(Engine::Runtime& runtime, const CommandLine& line, const PresentationHooks& hooks) {
    return line.headless ? RunOffscreen(runtime, line, hooks) : RunInWindow(runtime, line, hooks);
}
