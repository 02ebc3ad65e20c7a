#pragma once

#include <functional>
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace Engine {

struct PixelExtent {
    int width = 0;
    int height = 0;
};

// Where frames are drawn: the game window with a vsync renderer, or an offscreen picture drawn by SDL's
// software renderer, which needs no display (headless screenshots, tests).
class Window {
public:
    static constexpr int DefaultWidth = 1280;
    static constexpr int DefaultHeight = 720;

    // Told of each step of opening, for a start-up timeline and for work that can go alongside the rest.
    using StepHook = std::function<void(const char* step)>;
    static constexpr const char* VideoStarted = "video started";
    static constexpr const char* WindowMade = "window made";
    static constexpr const char* RendererMade = "renderer made";

    // A resizable window; empty (with a log line) when no display or renderer can be had.
    static std::unique_ptr<Window> Open(const std::string& title = "Ragdoll Brawl", int width = DefaultWidth,
                                        int height = DefaultHeight, const StepHook& onStep = {});
    static std::unique_ptr<Window> OpenOffscreen(int width = DefaultWidth, int height = DefaultHeight);

    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    SDL_Renderer* Renderer() const { return renderer_; }
    bool IsOffscreen() const { return window_ == nullptr; }

    // Drains the event queue: handles closing, focus and the fullscreen keys (F11, Alt+Enter), and
    // hands every event on to `forward` (input, UI). Never waits.
    void PollEvents(const std::function<void(const SDL_Event&)>& forward = {});
    bool CloseRequested() const { return closeRequested_; }
    // Whether the last PollEvents saw the window lose or regain the keyboard focus.
    bool FocusLost() const { return focusLost_; }
    bool FocusGained() const { return focusGained_; }
    bool HasFocus() const { return hasFocus_; }
    // Minimised, or (in the browser) the page is in a background tab or behind the home screen.
    bool Hidden() const { return hidden_; }

    bool IsFullscreen() const;
    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }

    // Drawing is in pixels; on high-density screens the window's own size (mouse coordinates) is smaller.
    PixelExtent PixelSize() const;
    PixelExtent WindowSize() const;

private:
    Window() = default;
    void Handle(const SDL_Event& event);

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool videoStarted_ = false;
    bool padsStarted_ = false;
    bool closeRequested_ = false;
    bool focusLost_ = false;
    bool focusGained_ = false;
    bool hasFocus_ = true;
    bool hidden_ = false;
};

} // namespace Engine
