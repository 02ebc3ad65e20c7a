/*
 * Reads and changes the screen settings through one of two sets of the same functions, picked at
 * compile time. In the browser each question or change runs a snippet of script in the page. On
 * the desktop they go to the window last given to UseWindow, held by plain pointer and not freed
 * here.
 */
#include "engine/platform/Display.h"

#include "engine/platform/Window.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine::Display {

namespace {

Window* window = nullptr;
bool remembered = false;

} // namespace

void UseWindow(Window* used) {
    window = used;
}

#ifdef __EMSCRIPTEN__

bool CanFullscreen() {
    return EM_ASM_INT({ return Module.rbCanFullscreen && Module.rbCanFullscreen() ? 1 : 0; }) != 0;
}

bool IsFullscreen() {
    return EM_ASM_INT({ return document.fullscreenElement ? 1 : 0; }) != 0;
}

void SetFullscreen(bool fullscreen) {
    EM_ASM(
        {
            if (Module.rbSetFullscreen)
                Module.rbSetFullscreen($0 != 0);
        },
        fullscreen ? 1 : 0);
}

bool HasDensityCap() {
    return EM_ASM_INT({ return Module.rbSetDensity ? 1 : 0; }) != 0;
}

float DensityCap() {
    // A value the page has not set becomes 0, which callers read as no cap.
    return static_cast<float>(EM_ASM_DOUBLE({ return window.rbDensityCap || 0; }));
}

void SetDensityCap(float cap) {
    EM_ASM(
        {
            if (Module.rbSetDensity)
                Module.rbSetDensity($0);
        },
        static_cast<double>(cap));
}

#else

// A desktop game always has a window to switch (a headless run stands in for one).
bool CanFullscreen() {
    return true;
}

bool IsFullscreen() {
    // A real window is asked for its state; without one, or with an offscreen one, the last
    // request is the answer.
    return window && !window->IsOffscreen() ? window->IsFullscreen() : remembered;
}

void SetFullscreen(bool fullscreen) {
    remembered = fullscreen;
    if (window && !window->IsOffscreen()) {
        window->SetFullscreen(fullscreen);
    }
}

bool HasDensityCap() {
    return false;
}

float DensityCap() {
    return 0.0f;
}

void SetDensityCap(float) {}

#endif

} // namespace Engine::Display
