#pragma once

#include <functional>
#include <string>

namespace Services {

enum class AdKind { Interstitial, RewardedVideo };

// What a network reports about one ad unit, always on the main thread and never inside the call
// that asked for it.
struct AdEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opened;
    std::function<void()> started;
    std::function<void()> rewarded;
    std::function<void()> closed;
    std::function<void()> leftApplication;
};

// One ad network as the scheduler sees it: units (ad units or placements) are requested, become
// loaded, are shown once and report through their events. Nothing here blocks or waits for an ad.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    virtual std::string Name() const = 0;
    virtual void Initialise(const std::string& appId) = 0;
    // Replaces the events of the unit.
    virtual void SetEvents(const std::string& unit, AdEvents events) = 0;
    virtual void Request(const std::string& unit, AdKind kind) = 0;
    virtual bool IsLoaded(const std::string& unit) const = 0;
    // False when nothing is loaded for the unit.
    virtual bool Show(const std::string& unit) = 0;
    // Every frame with real seconds: ads go on while the game is paused.
    virtual void Update(float /*realSeconds*/) {}
    // Takes down the ad on screen as its own close button would (the player pressed back); its close event
    // follows. A network whose ads close only themselves does nothing.
    virtual void CloseShown() {}
    virtual void ShowBanner(const std::string& /*unit*/, bool /*top*/) {}
    virtual void HideBanner() {}
};

// A network that never has an ad: ads switched off, or no network on this platform.
class NoAdNetwork : public AdNetwork {
public:
    explicit NoAdNetwork(std::string name) : name_(std::move(name)) {}
    std::string Name() const override { return name_; }
    void Initialise(const std::string&) override {}
    void SetEvents(const std::string&, AdEvents) override {}
    void Request(const std::string&, AdKind) override {}
    bool IsLoaded(const std::string&) const override { return false; }
    bool Show(const std::string&) override { return false; }

private:
    std::string name_;
};

} // namespace Services
