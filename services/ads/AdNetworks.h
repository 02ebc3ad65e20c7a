#pragma once

#include "services/ads/AdNetwork.h"

#include <memory>

namespace Engine {
class SceneObject;
class Settings;
} // namespace Engine

namespace Services {

// The two networks the scheduler serves from: simulated on the desktop, the page's placement for
// network A in the browser, and none when "ads.enabled" is false.
struct AdNetworks {
    std::unique_ptr<AdNetwork> a;
    std::unique_ptr<AdNetwork> b;

    static AdNetworks Make(const Engine::Settings& settings, Engine::SceneObject* host);
};

} // namespace Services
