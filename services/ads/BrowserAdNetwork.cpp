#include "services/ads/BrowserAdNetwork.h"

#include "engine/platform/Log.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Services {

namespace {

#ifdef __EMSCRIPTEN__
// The page's answers wait in a queue on the page and are taken between frames, never inside its call. Under
// Node (the headless wasm build) there is no page at all: no placement, and nothing ever waits.
// The formatter would split JavaScript's strict comparisons apart.
// clang-format off
EM_JS(int, PagePlacementReady, (), {
    return typeof window !== "undefined" && typeof window.gameAds === "object" && window.gameAds !== null ? 1 : 0;
});
// clang-format on
EM_JS(void, PageShow, (int rewarded), {
    window.__gameAdEvents = window.__gameAdEvents || [];
    const done = function() {
        window.__gameAdEvents.push(2);
    };
    try {
        if (rewarded) {
            window.gameAds.rewarded(
                function() { window.__gameAdEvents.push(1); }, done);
        } else {
            window.gameAds.interstitial(done);
        }
    } catch (error) {
        done();
    }
});
// 0: nothing waiting, 1: the reward, 2: the ad is gone.
// clang-format off
EM_JS(int, PageNextEvent, (), {
    const events = typeof window !== "undefined" ? window.__gameAdEvents : undefined;
    return events && events.length ? events.shift() : 0;
});
// clang-format on
#else
int PagePlacementReady() {
    return 0;
}
void PageShow(int) {}
int PageNextEvent() {
    return 0;
}
#endif

// The copy keeps the handler alive even if it replaces the events of its own unit.
void Fire(const std::function<void()>& event) {
    if (const std::function<void()> copy = event) {
        copy();
    }
}

} // namespace

void BrowserAdNetwork::Initialise(const std::string&) {
    Engine::Log::Info(PagePlacementReady() ? "The page offers ad placements"
                                           : "The page offers no ad placement; no ads are shown");
}

void BrowserAdNetwork::SetEvents(const std::string& unit, AdEvents events) {
    units_[unit].events = std::move(events);
}

void BrowserAdNetwork::Request(const std::string& unit, AdKind kind) {
    units_[unit].kind = kind;
    units_[unit].requested = true;
}

bool BrowserAdNetwork::IsLoaded(const std::string& unit) const {
    auto found = units_.find(unit);
    // There is no loading step here: a requested unit counts as loaded while the page has a
    // placement and no other ad is showing.
    return found != units_.end() && found->second.requested && showing_.empty() && PagePlacementReady();
}

bool BrowserAdNetwork::Show(const std::string& unit) {
    if (!IsLoaded(unit)) {
        return false;
    }
    Unit& entry = units_[unit];
    // One request pays for one show, so the unit must be requested again before its next ad.
    entry.requested = false;
    showing_ = unit;
    PageShow(entry.kind == AdKind::RewardedVideo ? 1 : 0);
    Fire(entry.events.opened);
    return true;
}

void BrowserAdNetwork::Update(float) {
    while (!showing_.empty()) {
        const int event = PageNextEvent();
        if (event == 0) {
            return;
        }
        if (event == 1) {
            Fire(units_[showing_].events.rewarded);
        } else {
            // The name is cleared before the event fires, so the closed handler can already show
            // another ad.
            const std::string unit = std::exchange(showing_, std::string());
            Fire(units_[unit].events.closed);
        }
    }
}

} // namespace Services
