#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "services/ads/AdNetworks.h"

#include <cstdint>
#include <string>
#include <vector>

// The one ad scheduler, kept across scene loads: it starts both networks, keeps a network-A
// interstitial and rewarded video loaded, and decides for every between-screens request which
// network shows. The game never waits on it: a missing or failing network changes only the log.
class MyAdsManager : public Engine::Component {
public:
    enum class ShowResult { Failed, Skipped, Finished };

    // The banner unit on screen; empty when there is none.
    static std::string networkABanner;
    std::string networkAAppId;
    int showNetworkAInterstitialEvery = 4;
    static int interstitialShowCount;
    static int videoShowCount;
    std::string networkAVideoId;
    std::string networkAInterstitialId;
    std::string networkABannerId;
    int rewardUser = 0;
    int alreadyRewarded = 0;
    int requested = 0;
    int rewardNetworkA = 0;

    // Network B's two placements.
    static constexpr const char* InterstitialPlacement = "Interstitial";
    static constexpr const char* RewardedPlacement = "rewardedVideo";
    // Sent to every object of the scene once a rewarded video has paid.
    static constexpr const char* RewardOperation = "OnRewardedVideoCompleted";

    static MyAdsManager* Instance();

    // Keeps the first scheduler across loads; ids left empty by the scene come from the settings.
    void OnCreate() override;
    // Starts both networks and asks for the first ads.
    void OnFirstFrame() override;
    // Drives the networks in real time, so an ad goes on while the game is paused.
    void OnFrame(float deltaTime) override;
    // An ad still up when the scheduler goes must not hold the game for good.
    void OnRemove() override;

    void playAdBetweenInterfaces();
    void playRewardedVdeo();
    void playAdsNoNetworkA();
    void showNetworkABanner();
    void hideNetworkABanner();
    void LoadNetworkABanner(const std::string& position);

    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded();
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();
    void HandleOnAdClosed();
    void HandleShowResult(ShowResult result);

    // What the latest between-screens decisions saw and did (at most MaxDecisionsKept), for tests.
    struct Decision {
        int request = 0;
        bool networkALoaded = false;
        bool networkBReady = false;
        std::string shown;
        // The screen that asked had gone (or was going) by the time of the decision: nothing was shown.
        bool dropped = false;
    };
    const std::vector<Decision>& Decisions() const { return decisions_; }
    Services::AdNetwork* NetworkA() const { return networks_.a.get(); }
    Services::AdNetwork* NetworkB() const { return networks_.b.get(); }
    // An ad of either network is up, holding the game.
    bool AdUp() const { return cover_ != 0; }

private:
    Engine::Sequence BetweenInterfaces();
    void RequestNetworkARewardedVideo();
    void ShowNetworkAInterstitial();
    void playNetworkBInterstitial();
    void PlayNetworkAVideo();
    void Reward(const std::string& network);
    void AttachEvents();
    void UpdateReport();
    // Shows the unit, one ad at a time, and holds the game under it until its close event (AdGone).
    bool Present(Services::AdNetwork& network, const std::string& unit, const char* what);
    void AdGone();
    static bool SameScreen(uint64_t askedIn);

    static Engine::Handle<MyAdsManager> instance;

    Services::AdNetworks networks_;
    bool started_ = false;
    bool networkBFinished_ = false;
    static constexpr size_t MaxDecisionsKept = 256;
    std::vector<Decision> decisions_;
    int shownA_ = 0;
    int shownB_ = 0;
    int videosShown_ = 0;
    int rewards_ = 0;
    int dropped_ = 0;
    int cover_ = 0;
    // What was shown, where and when (real seconds of the run), for the report; the latest MaxShowsKept.
    struct Shown {
        std::string what;
        std::string scene;
        double up = 0.0;
        double closed = -1.0;
    };
    static constexpr size_t MaxShowsKept = 64;
    std::vector<Shown> shows_;
};
