#pragma once

#include "services/ads/AdNetwork.h"

#include <map>

namespace Services {

// In the browser: the page's own ad placement, when the page provides one as
//     window.gameAds = { interstitial(done), rewarded(onReward, done) }
// (each calls done once the ad is gone). Without it nothing is ever loaded and nothing is shown.
class BrowserAdNetwork : public AdNetwork {
public:
    std::string Name() const override { return "page"; }
    void Initialise(const std::string& appId) override;
    void SetEvents(const std::string& unit, AdEvents events) override;
    void Request(const std::string& unit, AdKind kind) override;
    bool IsLoaded(const std::string& unit) const override;
    bool Show(const std::string& unit) override;
    void Update(float realSeconds) override;

private:
    struct Unit {
        AdKind kind = AdKind::Interstitial;
        AdEvents events;
        bool requested = false;
    };
    std::map<std::string, Unit> units_;
    std::string showing_;
};

} // namespace Services
