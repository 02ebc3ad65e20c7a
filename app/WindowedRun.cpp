#include "app/WindowedRun.h"

#include "app/BrowserPage.h"
#include "app/FrameInput.h"
#include "app/HeadlessRun.h"
#include "app/SaveTransfer.h"
#include "app/Session.h"
#include "app/StartUpClock.h"
#include "engine/Runtime.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderReport.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextCache.h"
#include "engine/ui/UIImage.h"
#include "game/online/NetMatch.h"
#include "game/replay/ReplayViewer.h"
#include "game/replay/Replays.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace {

double lastFrameWorkMs = 0.0;
// The sound effects are rendered after the first picture, this much a frame: all of them in a second or
// two, during the countdown, without a long frame.
constexpr std::chrono::microseconds SoundRenderingPerFrame{2000};
// How long the window's going out of sight may wait for the saves on their way; no frame is drawn meanwhile.
constexpr std::chrono::milliseconds HiddenFlushWait{1000};

// Draws every frame of the runtime into a window or an offscreen picture and keeps the screenshot.
class Presenter {
public:
    Presenter(Engine::Runtime& runtime, Engine::Window& window, const CommandLine& line,
              SoundDevice* sound = nullptr)
        : runtime_(runtime), window_(window), sound_(sound), renderer_(window.Renderer()), world_(renderer_),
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
        const bool timed = frame_ == 0 && !window_.IsOffscreen();
        world_.Render(runtime_.GetScene());
        if (timed) {
            StartUpClock::Mark("first world drawn");
        }
        Engine::Canvas::DrawAll(runtime_.GetScene(), renderer_);
        if (timed) {
            StartUpClock::Mark("first canvases drawn");
        }
        // Read before presenting: a window's back buffer is undefined after the swap.
        if (++frame_ == screenshotFrame_ && !screenshot_.empty()) {
            saved_ = Engine::Screenshot::SavePng(renderer_.ReadPixels(), screenshot_);
        }
        renderer_.Present();
        const Engine::Vector2 output = renderer_.OutputSize();
        runtime_.GetReport().Part<Engine::RenderReport>().Add(renderer_.FrameStats(),
                                                              static_cast<double>(output.x) * output.y);
        Engine::TextCache::FrameDrawn(renderer_);
        if (frame_ == 1 && !window_.IsOffscreen()) {
            StartUpClock::Mark("first frame drawn");
            // Still inside the first frame: a scene it asked for loads after this and starts its music here.
            if (sound_) {
                sound_->Open();
            }
        }
    }

    Engine::Runtime& runtime_;
    Engine::Window& window_;
    SoundDevice* sound_;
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

// One frame after another in the window: a loop on the desktop, animation frames in the browser, so
// nothing here may wait, and all of it lives on the heap.
class WindowLoop {
public:
    static std::unique_ptr<WindowLoop> Open(std::unique_ptr<Session> session) {
        const CommandLine& line = session->line;
        std::unique_ptr<Engine::Window> window = Engine::Window::Open(
            "Ragdoll Brawl", line.windowSize.width, line.windowSize.height, [](const char* step) {
                StartUpClock::Mark(step);
                // The sprite files are read on another core while the driver makes the renderer, the
                // longest step; begun earlier, the reading slowed the start of the video system.
                if (std::string_view(step) == Engine::Window::WindowMade) {
                    Engine::SpriteLibrary::ReadAhead();
                }
            });
        if (!window) {
            return nullptr;
        }
        StartUpClock::Mark("window open");
        Engine::Input::Global().DetectTouchScreen();
        return std::unique_ptr<WindowLoop>(new WindowLoop(std::move(session), std::move(window)));
    }

    // False once the run is over: the window was closed or --frames N have run.
    bool Step() {
        if (frames_ >= 0 && frame_ >= frames_) {
            return false;
        }
        Engine::Input& input = Engine::Input::Global();
        // A display frame in which no game frame ran (a match waiting for its next tick) keeps its events for
        // the next one that runs: a tap or the back key is never lost.
        if (gameFrameRan_) {
            input.BeginFrame();
        }
        window_->PollEvents([&input](const SDL_Event& event) { input.HandleEvent(event); });
        session_->input->DisplayFramePolled();
        if (window_->CloseRequested() || session_->runtime->QuitRequested()) {
            return false;
        }
        // A hidden page, a page that holds the game or a minimised window stands still; its first frame back
        // is not one long step.
        if (window_->Hidden() || PageHoldsTheGame()) {
            clock_.Tick();
            // A hidden game may be closed without a word (a phone does): what it has saved goes to disk now.
            if (!hidden_) {
                session_->runtime->Prefs().Flush(HiddenFlushWait);
            }
            hidden_ = true;
            WaitWhileHidden();
            return true;
        }
        hidden_ = false;
        presenter_.FollowWindowSize();
        const auto start = std::chrono::steady_clock::now();
        RunFrame(clock_.Tick());
        Engine::Audio::PrepareSounds(SoundRenderingPerFrame);
        lastFrameWorkMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ++frame_;
        return true;
    }

    int ExitCode() const { return presenter_.ExitCode(); }
    bool PlayerLeft() const { return session_->runtime->QuitRequested(); }
    Engine::Runtime& GetRuntime() { return *session_->runtime; }

private:
    // A match against another device runs the game's frames itself, as its ticks; a display frame in which
    // none was due still shows the picture (and the match's waiting line), the bodies drawn on between
    // their steps.
    void RunFrame(float elapsed) {
        Engine::Runtime& runtime = *session_->runtime;
        Game::NetMatch* match = Game::NetMatch::Current();
        const Game::Replays* replays = Game::Replays::Current();
        if (replays && replays->Playing()) {
            // A replay runs its recorded frames at the viewer's pace; a display frame between two shows the
            // picture as it stands.
            if (!Game::ReplayViewer::Advance(runtime, elapsed)) {
                runtime.Redraw();
            }
        } else if (match && match->Advance(elapsed)) {
            if (runtime.GetTime().frameCount == framesBefore_) {
                runtime.Redraw();
            }
        } else {
            runtime.Frame(elapsed);
        }
        gameFrameRan_ = runtime.GetTime().frameCount != framesBefore_;
        framesBefore_ = runtime.GetTime().frameCount;
        Game::NetMatch::EndIfArenaLeft();
    }

    // A minimised desktop window presents no frames, so nothing else would slow the loop down; the
    // browser simply stops calling.
    static void WaitWhileHidden() {
#ifndef __EMSCRIPTEN__
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
#endif
    }

    WindowLoop(std::unique_ptr<Session> session, std::unique_ptr<Engine::Window> window)
        : session_(std::move(session)), window_(std::move(window)),
          presenter_(*session_->runtime, *window_, session_->line, session_->sound.get()),
          frames_(session_->line.frames.value_or(-1)) {
        session_->input->SetPolledByWindow(true);
    }

    // Declared first so that it goes last: the presenter and the window hook into its runtime.
    std::unique_ptr<Session> session_;
    std::unique_ptr<Engine::Window> window_;
    Presenter presenter_;
    FrameClock clock_;
    int frames_;
    int frame_ = 0;
    uint64_t framesBefore_ = 0;
    bool gameFrameRan_ = true;
    bool hidden_ = false;
};

int RunOffscreen(Session& session) {
    const CommandLine& line = session.line;
    const std::unique_ptr<Engine::Window> window =
        Engine::Window::OpenOffscreen(line.windowSize.width, line.windowSize.height);
    if (!window) {
        return 1;
    }
    Presenter presenter(*session.runtime, *window, line);
    const int code =
        line.netServer.empty() ? RunHeadless(*session.runtime, line) : RunHeadlessNet(*session.runtime, line);
    return code != 0 ? code : presenter.ExitCode();
}

#ifdef __EMSCRIPTEN__
void BrowserFrame(void* state) {
    auto* loop = static_cast<WindowLoop*>(state);
    bool goOn = false;
    try {
        goOn = loop->Step();
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("The game stopped on an error: ") + error.what());
        TellPageTheGameStopped(error.what());
    }
    if (!goOn) {
        const bool left = loop->PlayerLeft();
        emscripten_cancel_main_loop();
        delete loop;
        if (left) {
            TellPageThePlayerLeft();
        }
    }
}
#endif

} // namespace

double LastFrameWorkMs() {
    return lastFrameWorkMs;
}

int RunWindowed(std::unique_ptr<Session> session) {
    if (session->line.headless) {
        return RunOffscreen(*session);
    }
    std::unique_ptr<WindowLoop> loop = WindowLoop::Open(std::move(session));
    if (!loop) {
        return 1;
    }
#ifdef __EMSCRIPTEN__
    // The page calls the loop at its own pace (0: at every animation frame); main returns meanwhile.
    emscripten_set_main_loop_arg(BrowserFrame, loop.release(), 0, false);
    return 0;
#else
    while (loop->Step()) {
    }
    // A played run tells the player when progress was lost; its exit code stays the window's own.
    FinishSaving(loop->GetRuntime().Prefs());
    return loop->ExitCode();
#endif
}
