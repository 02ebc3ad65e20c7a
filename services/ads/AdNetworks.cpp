/*
 * Chooses the two ad networks from the settings and the platform. Both pointers are filled on each
 * path, so the scheduler can call them without a null check.
 */
#include "services/ads/AdNetworks.h"

#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "services/ads/BrowserAdNetwork.h"
#include "services/ads/SimulatedAdNetwork.h"

namespace Services {

AdNetworks AdNetworks::Make(const Engine::Settings& settings, Engine::SceneObject* host) {
    AdNetworks networks;
    if (!settings.GetBool("ads.enabled", true)) {
        Engine::Log::Info("Ads are switched off in the settings");
        networks.a = std::make_unique<NoAdNetwork>("A");
        networks.b = std::make_unique<NoAdNetwork>("B");
        return networks;
    }
#ifdef __EMSCRIPTEN__
    (void)host;
    networks.a = std::make_unique<BrowserAdNetwork>();
    networks.b = std::make_unique<NoAdNetwork>("B");
#else
    networks.a =
        std::make_unique<SimulatedAdNetwork>("A", SimulatedAdSettings::FromSettings(settings, 0), host);
    // The offset separates the two runs of draws: with the default seed of 1, network A starts
    // from 1 and network B from 1001.
    SimulatedAdSettings b = SimulatedAdSettings::FromSettings(settings, 1000);
    // Network B requests its next ad by itself after a close or a failed load.
    b.reloadsItself = true;
    networks.b = std::make_unique<SimulatedAdNetwork>("B", b, host);
#endif
    return networks;
}

} // namespace Services
