/*
 * Passes the stop reason to the page's Module.rbStopped hook, if the page defines one; other
 * builds compile an empty function.
 */
#include "app/BrowserPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

void TellPageTheGameStopped(const std::string& reason) {
    EM_ASM(
        {
            if (Module.rbStopped)
                Module.rbStopped(UTF8ToString($0));
        },
        reason.c_str());
}
#else
void TellPageTheGameStopped(const std::string&) {}
#endif
