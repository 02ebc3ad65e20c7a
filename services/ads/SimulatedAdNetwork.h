#pragma once

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "services/ads/AdNetwork.h"

#include <cstdint>
#include <map>
#include <random>

namespace Engine {
class Settings;
}

namespace Services {

struct SimulatedAdSettings {
    // The share of requests that end loaded; the others fail with "no fill".
    float fillRate = 1.0f;
    float loadSeconds = 1.0f;
    uint32_t seed = 1;
    // The test ad closes itself after this long (0: only by its close button).
    float closeAfterSeconds = 5.0f;
    // A rewarded video pays after this long on screen.
    float videoSeconds = 3.0f;
    // Networks that keep their placements loaded by themselves request again after each show.
    bool reloadsItself = false;

    // "ads.simulated.*", with the network's own seed offset so the two draw differently.
    static SimulatedAdSettings FromSettings(const Engine::Settings& settings, uint32_t seedOffset);
};

// A network for the desktop and for tests: requests load after a delay with the configured fill
// rate (seeded), and a shown ad is a full-screen, clearly labelled test advertisement with a close
// button, firing the events a real network fires.
class SimulatedAdNetwork : public AdNetwork {
public:
    // The test advertisement's screen is made under host, which should live across scene loads.
    SimulatedAdNetwork(std::string name, SimulatedAdSettings settings, Engine::SceneObject* host);
    ~SimulatedAdNetwork() override;

    std::string Name() const override { return name_; }
    void Initialise(const std::string& appId) override;
    void SetEvents(const std::string& unit, AdEvents events) override;
    void Request(const std::string& unit, AdKind kind) override;
    bool IsLoaded(const std::string& unit) const override;
    bool Show(const std::string& unit) override;
    void Update(float realSeconds) override;
    void ShowBanner(const std::string& unit, bool top) override;
    void HideBanner() override;

    // The test advertisement's own buttons.
    void CloseShown() override;
    void LeaveApplication();
    bool Showing() const { return !showing_.empty(); }
    Engine::SceneObject* Screen() const { return screen_.Get(); }

private:
    enum class State { Idle, Loading, Loaded };
    struct Unit {
        AdKind kind = AdKind::Interstitial;
        AdEvents events;
        State state = State::Idle;
        float wait = 0.0f;
        bool fills = false;
    };

    void OpenScreen(const Unit& unit);
    void FinishLoading(const std::string& name);

    std::string name_;
    SimulatedAdSettings settings_;
    Engine::Handle<Engine::SceneObject> host_;
    Engine::Handle<Engine::SceneObject> screen_;
    std::map<std::string, Unit> units_;
    std::mt19937 random_;
    std::string showing_;
    float shownFor_ = 0.0f;
    bool rewardSent_ = false;
};

} // namespace Services
