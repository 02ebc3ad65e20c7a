/*
 * Hands files and text to the world outside the game, through page script in a browser build and
 * SDL's clipboard elsewhere. The browser branch reports whether the request could be made, not how
 * it ended.
 */
#include "engine/platform/Share.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine::Share {

#ifdef __EMSCRIPTEN__
// The bytes travel as pointer and length, so zero bytes survive, and slice copies them out of the
// program's memory before the call returns.
bool OfferFile(const std::string& fileName, const std::string& bytes) {
    return EM_ASM_INT(
               {
                   if (typeof document == 'undefined' || typeof Blob == 'undefined')
                       return 0;
                   var link = document.createElement('a');
                   link.href = URL.createObjectURL(new Blob([HEAPU8.slice($1, $1 + $2)], {
                       type:
                           'application/octet-stream'
                   }));
                   link.download = UTF8ToString($0);
                   document.body.appendChild(link);
                   link.click();
                   setTimeout(
                       function() {
                           // The browser may read the URL after click() returns, so revoking it at
                           // once could break the download.
                           URL.revokeObjectURL(link.href);
                           link.remove();
                       },
                       1000);
                   return 1;
               },
               fileName.c_str(), bytes.data(), bytes.size()) != 0;
}

// writeText finishes later: true means it was asked for, and a refusal is swallowed by the catch.
bool CopyText(const std::string& text) {
    return EM_ASM_INT(
               {
                   if (typeof navigator == 'undefined' || !navigator.clipboard)
                       return 0;
                   navigator.clipboard.writeText(UTF8ToString($0)).catch(function(){});
                   return 1;
               },
               text.c_str()) != 0;
}

// Origin plus pathname drops the page's query and old fragment: "/play?a=1#old" with "#new"
// becomes "/play#new".
bool CopyLink(const std::string& fragment, const std::string&) {
    return EM_ASM_INT(
               {
                   if (typeof navigator == 'undefined' || !navigator.clipboard ||
                       typeof location == 'undefined')
                       return 0;
                   navigator.clipboard.writeText(location.origin + location.pathname + UTF8ToString($0))
                       .catch(function(){});
                   return 1;
               },
               fragment.c_str()) != 0;
}
#else
bool OfferFile(const std::string&, const std::string&) {
    return false;
}

bool CopyText(const std::string& text) {
    // SDL's clipboard needs the video subsystem running; SDL_SetClipboardText returns 0 on
    // success.
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(text.c_str()) == 0;
}

bool CopyLink(const std::string& fragment, const std::string& page) {
    // Joined as they are, so the fragment must bring its own "#".
    return CopyText(page + fragment);
}
#endif

} // namespace Engine::Share
