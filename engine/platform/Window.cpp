/*
 * Opens the game's SDL window, or an offscreen surface with a software renderer, and tracks its
 * closing, focus and visibility. Both ways of opening build a Window step by step and return it
 * only when it has a renderer; on failure its destructor undoes the steps already taken.
 * PollEvents is meant to run regularly: it clears the focus flags and lets Handle update the state
 * before the caller sees each event. Without a window_ the object counts as offscreen, and event
 * polling and fullscreen switching do nothing.
 */
#include "engine/platform/Window.h"

#include "engine/platform/Display.h"
#include "engine/platform/Log.h"

#include <SDL.h>

namespace Engine {

namespace {

// The game draws only coloured triangles and RGBA textures with alpha blending, which OpenGL's fixed
// pipeline draws to the same pixels; without it SDL compiles its whole set of shader programs (video
// formats included) while the window opens: about 10 ms and 8 MB with a software GL driver. A user's
// SDL_RENDER_OPENGL_SHADERS in the environment still decides.
void PreferFixedPipeline() {
    SDL_SetHintWithPriority(SDL_HINT_RENDER_OPENGL_SHADERS, "0", SDL_HINT_DEFAULT);
}

SDL_Renderer* CreateWindowRenderer(SDL_Window* window) {
    // SDL reads the hint while it creates a renderer, so it has to be set first.
    PreferFixedPipeline();
    if (SDL_Renderer* renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)) {
        return renderer;
    }
    // Machines without a graphics driver (virtual displays, some remote desktops) still get a picture.
    Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// Repeats are skipped, or holding F11 down would flip the mode back and forth. KMOD_ALT matches
// either Alt key.
bool IsFullscreenKey(const SDL_KeyboardEvent& key) {
    return !key.repeat && (key.keysym.sym == SDLK_F11 ||
                           (key.keysym.sym == SDLK_RETURN && (key.keysym.mod & KMOD_ALT) != 0));
}

} // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height,
                                     const StepHook& onStep) {
    const auto step = [&onStep](const char* name) {
        if (onStep) {
            onStep(name);
        }
    };
    // Made before anything is started, so that each early return below runs the destructor, which
    // releases just what the flags and pointers say was reached.
    std::unique_ptr<Window> opened(new Window());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Cannot start the video system: ") + SDL_GetError());
        return nullptr;
    }
    // Set only after success, because SDL counts each start of a subsystem and the destructor must
    // match it with one quit.
    opened->videoStarted_ = true;
    // Pads are plugged in and out while the game runs; without this system none is ever reported.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        opened->padsStarted_ = true;
    } else {
        Log::Warning(std::string("Game pads cannot be used: ") + SDL_GetError());
    }
    step(VideoStarted);
    opened->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                       height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    step(WindowMade);
    opened->renderer_ = opened->window_ ? CreateWindowRenderer(opened->window_) : nullptr;
    if (!opened->renderer_) {
        Log::Error(std::string("Cannot open the game window: ") + SDL_GetError());
        return nullptr;
    }
    step(RendererMade);
    // Comes last, so Display is not given a window that still lacks its renderer.
    Display::UseWindow(opened.get());
    return opened;
}

// Needs no video system. The renderer draws straight into surface_, and window_ stays null, which
// is what IsOffscreen tests.
std::unique_ptr<Window> Window::OpenOffscreen(int width, int height) {
    std::unique_ptr<Window> opened(new Window());
    opened->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    opened->renderer_ = opened->surface_ ? SDL_CreateSoftwareRenderer(opened->surface_) : nullptr;
    if (!opened->renderer_) {
        Log::Error(std::string("Cannot make an offscreen picture of ") + std::to_string(width) + "x" +
                   std::to_string(height) + ": " + SDL_GetError());
        return nullptr;
    }
    return opened;
}

// Takes things down in reverse: the renderer goes before the surface or window it draws to, and
// the subsystems go last.
Window::~Window() {
    if (!IsOffscreen()) {
        Display::UseWindow(nullptr);
    }
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    if (surface_) {
        SDL_FreeSurface(surface_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    if (padsStarted_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void Window::PollEvents(const std::function<void(const SDL_Event&)>& forward) {
    // Cleared even for an offscreen picture, so both flags describe this call alone. If focus is
    // lost and regained within one call, both are true and hasFocus_ keeps the final state.
    focusLost_ = false;
    focusGained_ = false;
    if (IsOffscreen()) {
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Handled before it is forwarded, so the receiver already sees the new focus and
        // fullscreen state. The fullscreen keys are forwarded too.
        Handle(event);
        if (forward) {
            forward(event);
        }
    }
}

void Window::Handle(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        closeRequested_ = true;
    } else if (event.type == SDL_KEYDOWN && IsFullscreenKey(event.key)) {
        ToggleFullscreen();
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        focusLost_ = true;
        hasFocus_ = false;
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        focusGained_ = true;
        hasFocus_ = true;
    } else if (event.type == SDL_WINDOWEVENT) {
        // Reached by window events other than the two focus changes. hidden_ keeps its value
        // between events, so a resize or move leaves it alone.
        const Uint8 change = event.window.event;
        if (change == SDL_WINDOWEVENT_HIDDEN || change == SDL_WINDOWEVENT_MINIMIZED) {
            hidden_ = true;
        } else if (change == SDL_WINDOWEVENT_SHOWN || change == SDL_WINDOWEVENT_RESTORED ||
                   change == SDL_WINDOWEVENT_EXPOSED) {
            hidden_ = false;
        }
    }
}

// SDL_WINDOW_FULLSCREEN_DESKTOP consists of two bits, one of them shared with exclusive
// fullscreen. Testing for non-zero would accept either mode, so the masked value is compared
// whole.
bool Window::IsFullscreen() const {
    return window_ &&
           (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void Window::SetFullscreen(bool fullscreen) {
    if (window_ && SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Cannot switch fullscreen: ") + SDL_GetError());
    }
}

PixelExtent Window::PixelSize() const {
    PixelExtent size;
    SDL_GetRendererOutputSize(renderer_, &size.width, &size.height);
    return size;
}

// An offscreen picture has no window coordinates, so its pixel size serves. On a screen with
// double density, a window of 1280x720 gives that size here and 2560x1440 from PixelSize.
PixelExtent Window::WindowSize() const {
    if (!window_) {
        return PixelSize();
    }
    PixelExtent size;
    SDL_GetWindowSize(window_, &size.width, &size.height);
    return size;
}

} // namespace Engine
