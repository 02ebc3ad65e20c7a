/*
 * Gives the pinned answer when there is one; otherwise each call asks the browser or walks the
 * system's interface list afresh, so nothing is cached.
 */
#include "engine/platform/Reachability.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#endif

namespace Engine {

namespace {

#ifdef __EMSCRIPTEN__
// The formatter would split JavaScript's strict comparison apart.
// clang-format off
EM_JS(int, BrowserOnline, (), { return (typeof navigator === "undefined" || navigator.onLine) ? 1 : 0; });
// clang-format on
#endif

bool AskDevice() {
#ifdef __EMSCRIPTEN__
    return BrowserOnline() != 0;
#else
    ifaddrs* interfaces = nullptr;
    // A list that cannot be read counts as not reachable.
    if (getifaddrs(&interfaces) != 0) {
        return false;
    }
    bool up = false;
    for (const ifaddrs* entry = interfaces; entry && !up; entry = entry->ifa_next) {
        const unsigned flags = entry->ifa_flags;
        // An entry may carry no address, and an interface can be enabled yet have no link, so the
        // address and both flags are required. The first match ends the loop.
        up = entry->ifa_addr && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(interfaces);
    return up;
#endif
}

} // namespace

std::optional<bool>& Reachability::Pinned() {
    static std::optional<bool> pinned;
    return pinned;
}

bool Reachability::IsReachable() {
    return Pinned() ? *Pinned() : AskDevice();
}

void Reachability::Override(std::optional<bool> answer) {
    Pinned() = answer;
}

} // namespace Engine
