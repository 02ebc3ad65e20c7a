#include "app/BrowserPage.h"

#ifdef __EMSCRIPTEN__
#include "engine/input/Input.h"

#include <emscripten.h>

namespace {

bool held = false;

} // namespace

void TellPageTheGameStopped(const std::string& reason) {
    EM_ASM(
        {
            if (Module.rbStopped)
                Module.rbStopped(UTF8ToString($0));
        },
        reason.c_str());
}

void TellPageThePlayerLeft() {
    EM_ASM({
        if (Module.rbLeft)
            Module.rbLeft();
    });
}

bool PageHoldsTheGame() {
    return held;
}

bool IsBrowserPage() {
    return true;
}

void TellPageNote(const std::string& text) {
    EM_ASM(
        {
            if (Module.rbShowNote)
                Module.rbShowNote(UTF8ToString($0));
        },
        text.c_str());
}

// The page's side of the game: whether it holds the game, and the safe area it measured, in drawn pixels.
extern "C" EMSCRIPTEN_KEEPALIVE void rb_hold(int hold) {
    held = hold != 0;
}

// What the player typed into the page's own text field since the last call.
extern "C" EMSCRIPTEN_KEEPALIVE void rb_type(int erase, const char* text, int enter) {
    Engine::Input::Global().TypeFromPage(erase, text ? text : "", enter != 0);
}

extern "C" EMSCRIPTEN_KEEPALIVE void rb_safe_area(double left, double top, double right, double bottom) {
    Engine::Input::Global().SetSafeInsets({static_cast<float>(left), static_cast<float>(top),
                                           static_cast<float>(right), static_cast<float>(bottom)});
}
#else
bool IsBrowserPage() {
    return false;
}
void TellPageNote(const std::string&) {}
void TellPageTheGameStopped(const std::string&) {}
void TellPageThePlayerLeft() {}
bool PageHoldsTheGame() {
    return false;
}
#endif
