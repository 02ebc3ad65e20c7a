/*
 * Filters an address and hands it on to be opened. Open refuses a malformed address first, then
 * passes it to the handler set by SetHandler, or to the device when none is set: a new browser tab
 * on the web, SDL_OpenURL elsewhere. A false from either ends in the same log line.
 */
#include "engine/platform/UrlOpener.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <cctype>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <SDL.h>
#endif

namespace Engine {

namespace {

UrlOpener::Handler& CurrentHandler() {
    static UrlOpener::Handler handler;
    return handler;
}

bool HasScheme(const std::string& url) {
    const size_t colon = url.find(':');
    return colon != std::string::npos && colon > 0 && std::isalpha(static_cast<unsigned char>(url[0])) &&
           std::all_of(url.begin(), url.begin() + static_cast<std::ptrdiff_t>(colon), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
           });
}

// Bytes of 0x80 and up fail, so accented letters must arrive percent-encoded.
bool IsPrintableAscii(const std::string& url) {
    return std::all_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte > 0x20 && byte < 0x7f && c != '"' && c != '\'' && c != '\\' && c != '`';
    });
}

bool OpenOnDevice(const std::string& url) {
#ifdef __EMSCRIPTEN__
    // A new tab: the game's own page stays where it is.
    EM_ASM(
        {
            if (typeof window != "undefined")
                window.open(UTF8ToString($0), "_blank", "noopener");
        },
        url.c_str());
    return true;
#else
    return SDL_OpenURL(url.c_str()) == 0;
#endif
}

} // namespace

bool UrlOpener::Open(const std::string& url) {
    if (url.empty() || url.size() > 2048 || !IsPrintableAscii(url) || !HasScheme(url)) {
        Log::Warning("Not opening \"" + url + "\": not a plain address");
        return false;
    }
    const bool opened = CurrentHandler() ? CurrentHandler()(url) : OpenOnDevice(url);
    if (!opened) {
        Log::Warning("The device could not open " + url);
    }
    return opened;
}

void UrlOpener::SetHandler(Handler handler) {
    CurrentHandler() = std::move(handler);
}

} // namespace Engine
