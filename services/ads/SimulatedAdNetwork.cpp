/*
 * Imitates an ad network with timers, random fills and a test screen. A unit goes from Idle to
 * Loading on a request, and Update then makes it Loaded or, without a fill, Idle again. Show sets
 * the unit back to Idle and keeps its name in showing_ until CloseShown, called by a button or the
 * timer, ends the ad. Handlers may call back into the network, so state is changed before the
 * matching event fires.
 */
#include "services/ads/SimulatedAdNetwork.h"

#include "engine/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "services/ads/TestAdScreen.h"

#include <algorithm>
#include <utility>

namespace Services {

namespace {

// Copied before the call: a handler may request again, which changes the unit it came from.
void Fire(const std::function<void()>& event) {
    if (const std::function<void()> copy = event) {
        copy();
    }
}

void Fire(const std::function<void(const std::string&)>& event, const std::string& message) {
    if (const std::function<void(const std::string&)> copy = event) {
        copy(message);
    }
}

const char* KindName(AdKind kind) {
    return kind == AdKind::RewardedVideo ? "rewarded video" : "interstitial";
}

} // namespace

SimulatedAdSettings SimulatedAdSettings::FromSettings(const Engine::Settings& settings, uint32_t seedOffset) {
    SimulatedAdSettings simulated;
    // Each fallback is the struct's own default. Values out of range are pulled in: a fill rate of
    // 2.5 becomes 1, and a negative time becomes 0.
    simulated.fillRate =
        std::clamp(settings.GetFloat("ads.simulated.fillRate", simulated.fillRate), 0.0f, 1.0f);
    simulated.loadSeconds =
        std::max(0.0f, settings.GetFloat("ads.simulated.loadSeconds", simulated.loadSeconds));
    simulated.seed = static_cast<uint32_t>(settings.GetInt("ads.simulated.seed", 1)) + seedOffset;
    simulated.closeAfterSeconds =
        std::max(0.0f, settings.GetFloat("ads.simulated.closeAfterSeconds", simulated.closeAfterSeconds));
    simulated.videoSeconds =
        std::max(0.0f, settings.GetFloat("ads.simulated.videoSeconds", simulated.videoSeconds));
    return simulated;
}

SimulatedAdNetwork::SimulatedAdNetwork(std::string name, SimulatedAdSettings settings,
                                       Engine::SceneObject* host)
    : name_(std::move(name)), settings_(settings), host_(host), random_(settings.seed) {}

// The screen goes at the end of the frame; its buttons must not reach this network meanwhile.
SimulatedAdNetwork::~SimulatedAdNetwork() {
    if (!screen_) {
        return;
    }
    if (TestAdScreen* view = screen_->GetComponent<TestAdScreen>()) {
        view->onClose = nullptr;
        view->onLearnMore = nullptr;
    }
    if (screen_->GetScene()) {
        screen_->GetScene()->Remove(screen_.Get());
    }
}

void SimulatedAdNetwork::Initialise(const std::string& appId) {
    Engine::Log::Info("Test ad network " + name_ + " started for \"" + appId + "\"");
}

void SimulatedAdNetwork::SetEvents(const std::string& unit, AdEvents events) {
    units_[unit].events = std::move(events);
}

// The fill is drawn when the request is made, so the run of draws depends only on the requests.
void SimulatedAdNetwork::Request(const std::string& unit, AdKind kind) {
    Unit& entry = units_[unit];
    entry.kind = kind;
    // A unit that is loading or loaded ignores further requests, so repeated ones neither restart
    // the wait nor use up a draw.
    if (entry.state != State::Idle) {
        return;
    }
    entry.state = State::Loading;
    entry.wait = settings_.loadSeconds;
    // The factor is 1 / 2^24, which scales the shifted draw to a value from 0 to just below 1. A
    // rate of 1 therefore always fills and a rate of 0 never does; a shifted draw of 8388608 gives
    // 0.5 and fills at a rate of 0.6 but not at 0.5.
    entry.fills = static_cast<float>(random_() >> 8) * (1.0f / 16777216.0f) < settings_.fillRate;
}

bool SimulatedAdNetwork::IsLoaded(const std::string& unit) const {
    auto found = units_.find(unit);
    return found != units_.end() && found->second.state == State::Loaded;
}

bool SimulatedAdNetwork::Show(const std::string& unit) {
    auto found = units_.find(unit);
    // A second ad is refused while one is showing, even if its unit is loaded.
    if (found == units_.end() || found->second.state != State::Loaded || Showing()) {
        return false;
    }
    // Idle from the start of the show, so the next ad of this unit can load behind the current
    // one.
    found->second.state = State::Idle;
    showing_ = unit;
    shownFor_ = 0.0f;
    rewardSent_ = false;
    OpenScreen(found->second);
    Fire(found->second.events.opened);
    if (found->second.kind == AdKind::RewardedVideo) {
        Fire(units_[unit].events.started);
    }
    return true;
}

void SimulatedAdNetwork::OpenScreen(const Unit& unit) {
    // Without a host or a template the ad has no picture, but it still counts as showing and
    // Update keeps its time.
    if (!host_ || !host_->GetScene()) {
        return;
    }
    const Engine::SceneObject* original = Engine::Runtime::Current().Templates().Get("TestAdScreen");
    if (!original) {
        return;
    }
    Engine::SceneObject* screen = Engine::Runtime::Current().Instantiate(*original, host_.Get());
    screen_ = screen;
    if (TestAdScreen* view = screen->GetComponent<TestAdScreen>()) {
        if (view->label) {
            view->label->text = "Network " + name_ + " - " + KindName(unit.kind);
        }
        view->onClose = [this] { CloseShown(); };
        view->onLearnMore = [this] { LeaveApplication(); };
    }
}

void SimulatedAdNetwork::FinishLoading(const std::string& name) {
    Unit& unit = units_[name];
    if (unit.fills) {
        unit.state = State::Loaded;
        Fire(unit.events.loaded);
    } else {
        // Set before the event, because a handler that asks again at once would be ignored in the
        // Loading state.
        unit.state = State::Idle;
        Fire(unit.events.failedToLoad, std::string("No fill"));
        if (settings_.reloadsItself) {
            // Has no effect if the failure handler has already made a new request.
            Request(name, unit.kind);
        }
    }
}

void SimulatedAdNetwork::Update(float realSeconds) {
    // The names are collected first, since the handlers run by FinishLoading may add units or
    // start new loads during the walk. A load started there waits for the next update, even with a
    // loading time of 0.
    std::vector<std::string> finished;
    for (auto& [name, unit] : units_) {
        if (unit.state == State::Loading && (unit.wait -= realSeconds) <= 0.0f) {
            finished.push_back(name);
        }
    }
    for (const std::string& name : finished) {
        FinishLoading(name);
    }
    if (!Showing()) {
        return;
    }
    shownFor_ += realSeconds;
    const bool video = units_[showing_].kind == AdKind::RewardedVideo;
    // The reward is sent once per show, when the video has run its full length; closing earlier
    // means no reward.
    if (video && !rewardSent_ && shownFor_ >= settings_.videoSeconds) {
        rewardSent_ = true;
        Fire(units_[showing_].events.rewarded);
    }
    // A video never closes by timer before its reward: with a close time of 2 and a length of 5,
    // both happen at 5 seconds, the reward first. A close time of 0 turns the timer off and leaves
    // closing to the screen.
    const float closeAfter =
        video ? std::max(settings_.closeAfterSeconds, settings_.videoSeconds) : settings_.closeAfterSeconds;
    if (settings_.closeAfterSeconds > 0.0f && shownFor_ >= closeAfter) {
        CloseShown();
    }
}

void SimulatedAdNetwork::CloseShown() {
    if (!Showing()) {
        return;
    }
    // Emptying the name first makes a second close do nothing and lets the closed handler show
    // another ad.
    const std::string unit = std::exchange(showing_, std::string());
    if (screen_ && screen_->GetScene()) {
        screen_->GetScene()->Remove(screen_.Get());
    }
    // Dropped before the event, so a screen opened by the closed handler is not forgotten here.
    screen_ = nullptr;
    Fire(units_[unit].events.closed);
    if (settings_.reloadsItself) {
        Request(unit, units_[unit].kind);
    }
}

void SimulatedAdNetwork::LeaveApplication() {
    if (Showing()) {
        Fire(units_[showing_].events.leftApplication);
    }
}

// Banners are only logged; nothing is drawn for them.
void SimulatedAdNetwork::ShowBanner(const std::string& unit, bool top) {
    Engine::Log::Info("Test ad network " + name_ + ": banner \"" + unit + "\" at the " +
                      (top ? "top" : "bottom"));
}

void SimulatedAdNetwork::HideBanner() {
    Engine::Log::Info("Test ad network " + name_ + ": banner removed");
}

} // namespace Services
