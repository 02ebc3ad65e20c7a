/*
 * Starts two ad networks, picks one of them for each ad request and keeps the counts that go into
 * the run's report. An ad goes up through Present, which covers the game, and comes down when the
 * network's close event, wired in AttachEvents, reaches AdGone. cover_ is the shared lock between
 * them: it is non-zero while an ad is up. rewardUser carries the wish for a reward from
 * playRewardedVdeo to the close handlers, where Reward broadcasts it and clears the flag. The play
 * and banner methods leave the networks alone until OnFirstFrame has set started_.
 */
#include "services/ads/MyAdsManager.h"

#include "engine/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "engine/platform/Log.h"

using Engine::Log;
using Engine::Runtime;
using Services::AdKind;

std::string MyAdsManager::networkABanner;
int MyAdsManager::interstitialShowCount = 0;
int MyAdsManager::videoShowCount = 0;
Engine::Handle<MyAdsManager> MyAdsManager::instance;

namespace {

// The between-screens decision waits this long in scaled time, so it stands still during a pause.
constexpr float BetweenInterfacesDelay = 1.5f;
// Re-requests of network A's rewarded video after closes, before a play resets the count.
constexpr int MaxVideoRequestsAfterClose = 2;
// A network that never reports its ad gone must not hold the game for good.
constexpr double LongestAdSeconds = 120.0;

void FillFromSettings(std::string& field, const char* key) {
    if (field.empty()) {
        field = Runtime::Current().GetSettings().GetString(key);
    }
}

} // namespace

MyAdsManager* MyAdsManager::Instance() {
    // The scene is searched only while the handle is empty, so later calls cost no search.
    if (!instance && Runtime::HasCurrent()) {
        instance = Runtime::Current().GetScene().FindFirst<MyAdsManager>();
    }
    return instance.Get();
}

void MyAdsManager::OnCreate() {
    // A second scheduler leaves here, before it can reset the counts of the one already running.
    if (!Engine::Singleton::KeepFirst(*this)) {
        return;
    }
    // One scheduler per run: its arrival starts the run's counts.
    instance = this;
    interstitialShowCount = 0;
    videoShowCount = 0;
    networkABanner.clear();
    FillFromSettings(networkAAppId, "ads.networkA.appId");
    FillFromSettings(networkAVideoId, "ads.networkA.videoId");
    FillFromSettings(networkAInterstitialId, "ads.networkA.interstitialId");
    FillFromSettings(networkABannerId, "ads.networkA.bannerId");
    UpdateReport();
}

void MyAdsManager::OnFirstFrame() {
    // The same guard as in OnCreate: a scheduler that was not kept must not start a second pair of
    // networks.
    if (instance != this) {
        return;
    }
    networks_ = Services::AdNetworks::Make(Runtime::Current().GetSettings(), &Object());
    networks_.a->Initialise(networkAAppId);
    // Attached before the first requests, so that the outcome of those requests already reaches
    // the handlers.
    AttachEvents();
    RequestNetworkARewardedVideo();
    networks_.a->Request(networkAInterstitialId, AdKind::Interstitial);
    networks_.b->Initialise(Runtime::Current().GetSettings().GetString("ads.networkB.gameId"));
    networks_.b->Request(InterstitialPlacement, AdKind::Interstitial);
    networks_.b->Request(RewardedPlacement, AdKind::RewardedVideo);
    // Set last: the play and banner methods test it before they use networks_, which is not filled
    // until this method has run.
    started_ = true;
}

void MyAdsManager::AttachEvents() {
    // The callbacks hold a handle instead of a bare this, and each tests it first: the networks
    // may report an event when the scheduler is already gone.
    const Engine::Handle<MyAdsManager> self(this);
    const auto call = [self](void (MyAdsManager::*handler)()) {
        return [self, handler] {
            if (self) {
                (self.Get()->*handler)();
            }
        };
    };
    Services::AdEvents video;
    video.loaded = call(&MyAdsManager::HandleRewardBasedVideoLoaded);
    video.failedToLoad = [self](const std::string& message) {
        if (self) {
            self->HandleRewardBasedVideoFailedToLoad(message);
        }
    };
    video.opened = call(&MyAdsManager::HandleRewardBasedVideoOpened);
    video.started = call(&MyAdsManager::HandleRewardBasedVideoStarted);
    video.rewarded = call(&MyAdsManager::HandleRewardBasedVideoRewarded);
    video.closed = [self] {
        if (self) {
            // The cover comes off before the handler runs, so a reward is broadcast to a game that
            // is no longer held.
            self->AdGone();
            self->HandleRewardBasedVideoClosed();
        }
    };
    video.leftApplication = call(&MyAdsManager::HandleRewardBasedVideoLeftApplication);
    networks_.a->SetEvents(networkAVideoId, std::move(video));

    Services::AdEvents interstitial;
    interstitial.closed = [self] {
        if (self) {
            self->AdGone();
            self->HandleOnAdClosed();
        }
    };
    networks_.a->SetEvents(networkAInterstitialId, std::move(interstitial));

    Services::AdEvents networkBInterstitial;
    networkBInterstitial.closed = [self] {
        if (self) {
            self->AdGone();
        }
    };
    networks_.b->SetEvents(InterstitialPlacement, std::move(networkBInterstitial));

    // Network B reports a rewarded video as one result when it is gone.
    Services::AdEvents placement;
    placement.rewarded = [self] {
        if (self) {
            self->networkBFinished_ = true;
        }
    };
    placement.closed = [self] {
        if (self) {
            self->AdGone();
            // The exchange reads the flag and clears it in one step: a rewarded event before the
            // close gives Finished once, and the next close without one gives Skipped.
            self->HandleShowResult(std::exchange(self->networkBFinished_, false) ? ShowResult::Finished
                                                                                 : ShowResult::Skipped);
        }
    };
    networks_.b->SetEvents(RewardedPlacement, std::move(placement));
}

void MyAdsManager::OnFrame(float) {
    if (started_) {
        const float realSeconds = Runtime::Current().GetTime().unscaledDeltaTime;
        networks_.a->Update(realSeconds);
        networks_.b->Update(realSeconds);
    }
    // While cover_ is set, the last entry of shows_ is the ad on screen, because Present adds it
    // right after covering. An ad put up at real time 300 is given up once the clock passes 420.
    if (cover_ != 0 && !shows_.empty() &&
        Runtime::Current().GetTime().realTime - shows_.back().up > LongestAdSeconds) {
        Log::Warning("Myads : the ad on screen never closed; the game goes on without it");
        AdGone();
    }
}

void MyAdsManager::OnRemove() {
    if (cover_ != 0) {
        Runtime::Current().Uncover(cover_);
        cover_ = 0;
    }
}

// The screen that asked is still the one up, with no other on its way.
bool MyAdsManager::SameScreen(uint64_t askedIn) {
    const Engine::SceneManager& scenes = Runtime::Current().Scenes();
    // Both halves are needed: the count catches a load that has happened since the request, the
    // pending check one that is still to come.
    return scenes.Loads() == askedIn && !scenes.HasPendingLoad();
}

bool MyAdsManager::Present(Services::AdNetwork& network, const std::string& unit, const char* what) {
    // The cover is tested first, so while one ad is up the network is not even asked to show
    // another.
    if (cover_ != 0 || !network.Show(unit)) {
        return false;
    }
    Runtime& runtime = Runtime::Current();
    // This points into networks_, which belongs to this component, so the test of self in the
    // callback guards the pointer as well.
    Services::AdNetwork* shown = &network;
    const Engine::Handle<MyAdsManager> self(this);
    // The back key takes the ad down, never the panel under it.
    cover_ = runtime.Cover([self, shown] {
        if (self) {
            shown->CloseShown();
        }
    });
    // The oldest entry goes before the new one is added, which keeps the list at 64 or fewer.
    if (shows_.size() == MaxShowsKept) {
        shows_.erase(shows_.begin());
    }
    shows_.push_back({what, runtime.Scenes().ActiveSceneName(), runtime.GetTime().realTime});
    UpdateReport();
    return true;
}

void MyAdsManager::AdGone() {
    // A close that arrives when no ad is up, for example after OnFrame has given up waiting, ends
    // here. The test also protects shows_.back(), since the list may still be empty.
    if (cover_ == 0) {
        return;
    }
    Runtime::Current().Uncover(cover_);
    cover_ = 0;
    shows_.back().closed = Runtime::Current().GetTime().realTime;
    UpdateReport();
}

void MyAdsManager::playAdBetweenInterfaces() {
    Log::Info("Myads : playAdBetweenInterfaces");
    StartSequence(BetweenInterfaces());
}

// The ad belongs to the screen that asked for it: shown there, or not at all once another screen comes (a
// countdown or a fight is never covered).
Engine::Sequence MyAdsManager::BetweenInterfaces() {
    // Taken before the wait, to be compared after it: if the count is 7 here and 8 when the delay
    // is over, the ad is dropped.
    const uint64_t askedIn = Runtime::Current().Scenes().Loads();
    co_await Engine::WaitSeconds(BetweenInterfacesDelay);
    // What the player must read first (how a fight ended) holds the ad back a little more, in real time.
    while (SameScreen(askedIn) &&
           Runtime::Current().GetTime().realTime < Runtime::Current().UncoveredUntil()) {
        // Both conditions are tested again each frame, so a screen change ends the wait early and
        // the request is then dropped below.
        co_await Engine::WaitNextFrame();
    }
    // An interstitial must not pay: the close handlers give a reward only while this is 1.
    rewardUser = 0;
    Decision decision;
    decision.request = interstitialShowCount;
    if (!SameScreen(askedIn)) {
        Log::Info("Myads : the screen that asked for the ad is gone; nothing is shown");
        decision.dropped = true;
        ++dropped_;
        // A dropped request uses up its number as well. With network A due every 4 requests,
        // dropping request 4 means that its next turn is request 8.
        ++interstitialShowCount;
        if (decisions_.size() == MaxDecisionsKept) {
            decisions_.erase(decisions_.begin());
        }
        decisions_.push_back(decision);
        UpdateReport();
        co_return;
    }
    // Both networks are asked before anything is shown, so the decision records what was ready at
    // that moment.
    decision.networkALoaded = started_ && networks_.a->IsLoaded(networkAInterstitialId);
    decision.networkBReady = started_ && networks_.b->IsLoaded(InterstitialPlacement);
    // The count starts at 0, so with the default of 4 network A has requests 0, 4 and 8, and
    // network B those between. If A has nothing loaded on its turn, B gets the request; if B is
    // not ready on its own turn, nothing is shown, even with A loaded.
    if (decision.networkALoaded && interstitialShowCount % showNetworkAInterstitialEvery == 0) {
        Log::Info("Myads : network A interstitial is loaded, showing it");
        ShowNetworkAInterstitial();
        decision.shown = "networkA";
    } else {
        Log::Info("Myads : showing the network B interstitial");
        if (decision.networkBReady) {
            playNetworkBInterstitial();
            decision.shown = "networkB";
        }
        // Network A is asked for a new interstitial whenever it had none: a failed load is not the end.
        if (started_ && !decision.networkALoaded) {
            networks_.a->Request(networkAInterstitialId, AdKind::Interstitial);
        }
    }
    // Raised after the choice, which has to see the number of this request and not of the next.
    ++interstitialShowCount;
    shownA_ += decision.shown == "networkA" ? 1 : 0;
    shownB_ += decision.shown == "networkB" ? 1 : 0;
    if (decisions_.size() == MaxDecisionsKept) {
        decisions_.erase(decisions_.begin());
    }
    decisions_.push_back(decision);
    UpdateReport();
}

void MyAdsManager::ShowNetworkAInterstitial() {
    // When the ad does go up, the next one is requested by HandleOnAdClosed instead.
    if (!Present(*networks_.a, networkAInterstitialId, "networkA interstitial")) {
        networks_.a->Request(networkAInterstitialId, AdKind::Interstitial);
    }
}

void MyAdsManager::playNetworkBInterstitial() {
    // Checked here as well as in BetweenInterfaces, because playAdsNoNetworkA calls this without
    // any check of its own.
    if (started_ && networks_.b->IsLoaded(InterstitialPlacement)) {
        Log::Info("Myads : network B interstitial is ready, showing it");
        Present(*networks_.b, InterstitialPlacement, "networkB interstitial");
    }
}

// Goes straight to network B, with no delay, no screen check and no entry in decisions_, and it
// does not move network A's turn.
void MyAdsManager::playAdsNoNetworkA() {
    rewardUser = 0;
    playNetworkBInterstitial();
}

void MyAdsManager::HandleOnAdClosed() {
    networks_.a->Request(networkAInterstitialId, AdKind::Interstitial);
}

void MyAdsManager::playRewardedVdeo() {
    // Marks that the player is owed a reward if the video is watched to its end. The payment waits
    // for the close event.
    rewardUser = 1;
    if (started_ && networks_.a->IsLoaded(networkAVideoId)) {
        PlayNetworkAVideo();
        ++videosShown_;
    } else if (started_ && networks_.b->IsLoaded(RewardedPlacement)) {
        // Clears a result left from an earlier video, which would otherwise make this one count as
        // finished even when skipped.
        networkBFinished_ = false;
        if (Present(*networks_.b, RewardedPlacement, "networkB rewarded video")) {
            ++videosShown_;
        }
    }
    // Counts requests, so it also rises when neither network had a video ready.
    ++videoShowCount;
    UpdateReport();
}

void MyAdsManager::PlayNetworkAVideo() {
    // A new play gives the close handler its full number of re-requests again.
    requested = 0;
    if (Present(*networks_.a, networkAVideoId, "networkA rewarded video")) {
        Log::Info("Myads : network A rewarded video plays");
    } else {
        Log::Info("Myads : network A rewarded video can't play");
    }
}

void MyAdsManager::RequestNetworkARewardedVideo() {
    networks_.a->Request(networkAVideoId, AdKind::RewardedVideo);
}

void MyAdsManager::HandleRewardBasedVideoLoaded() {
    Log::Info("HandleRewardBasedVideoLoaded event received");
}

void MyAdsManager::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    Log::Info("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
    // Asks again at once. The requested counter plays no part here; it limits the requests made
    // after a close.
    RequestNetworkARewardedVideo();
}

void MyAdsManager::HandleRewardBasedVideoOpened() {
    Log::Info("HandleRewardBasedVideoOpened event received");
}

void MyAdsManager::HandleRewardBasedVideoStarted() {
    Log::Info("HandleRewardBasedVideoStarted event received");
}

void MyAdsManager::HandleRewardBasedVideoRewarded() {
    // Only noted here: the reward itself is paid in HandleRewardBasedVideoClosed, once the ad has
    // gone. The next video is requested without waiting for that.
    rewardNetworkA = 1;
    RequestNetworkARewardedVideo();
}

void MyAdsManager::HandleRewardBasedVideoClosed() {
    // Two flags must agree: the network reported the video as watched, and the player had asked
    // for a reward. The network's flag is cleared even when nothing is paid, so it cannot carry
    // over to a later video.
    if (rewardNetworkA == 1) {
        if (rewardUser == 1) {
            Reward("A");
        }
        rewardNetworkA = 0;
    }
    Log::Info("HandleRewardBasedVideoClosed event received");
    // The count is compared before it is raised: closes that find 0, 1 or 2 ask for a video, and
    // one that finds 3 does not, until PlayNetworkAVideo sets it back to 0.
    if (requested <= MaxVideoRequestsAfterClose) {
        RequestNetworkARewardedVideo();
    }
    ++requested;
}

void MyAdsManager::HandleRewardBasedVideoLeftApplication() {
    Log::Info("HandleRewardBasedVideoLeftApplication event received");
}

// Of the three results only Finished can pay, and only if rewardUser is still 1. The close event
// wired in AttachEvents passes Finished or Skipped.
void MyAdsManager::HandleShowResult(ShowResult result) {
    switch (result) {
    case ShowResult::Failed:
        Log::Error("The ad failed to be shown.");
        break;
    case ShowResult::Skipped:
        Log::Info("The ad was skipped before reaching the end.");
        break;
    case ShowResult::Finished:
        Log::Info("The ad was successfully shown : " + std::to_string(rewardUser));
        if (rewardUser == 1) {
            Reward("B");
        }
        break;
    }
}

// The reward goes out by name to the whole scene: whatever grants it has an operation of that name.
void MyAdsManager::Reward(const std::string& network) {
    // Cleared before the broadcast, so one request pays once, and a receiver that starts another
    // rewarded video keeps the 1 it has just set.
    rewardUser = 0;
    alreadyRewarded = 1;
    ++rewards_;
    Log::Info("Myads : network " + network + " rewarded the player");
    UpdateReport();
    for (Engine::SceneObject* root : GetScene().Roots()) {
        // Roots that are inactive in the scene are passed over, so an object under one of them
        // does not hear of the reward.
        if (root->ActiveInHierarchy()) {
            root->BroadcastMessage(RewardOperation);
        }
    }
}

void MyAdsManager::showNetworkABanner() {
    Log::Info("Show Banner");
    LoadNetworkABanner("top");
}

void MyAdsManager::hideNetworkABanner() {
    // The network is called only if a banner was recorded as up; the record is cleared in any
    // case.
    if (!networkABanner.empty() && started_) {
        networks_.a->HideBanner();
    }
    networkABanner.clear();
}

void MyAdsManager::LoadNetworkABanner(const std::string& position) {
    // The old banner goes first, so moving it from top to bottom never leaves two recorded.
    hideNetworkABanner();
    if (started_) {
        // Any position other than "bottom", a misspelt one too, puts the banner at the top.
        networks_.a->ShowBanner(networkABannerId, position != "bottom");
        networkABanner = networkABannerId;
    }
}

void MyAdsManager::UpdateReport() {
    nlohmann::ordered_json shows = nlohmann::ordered_json::array();
    for (const Shown& shown : shows_) {
        shows.push_back({{"ad", shown.what}, {"scene", shown.scene}, {"upRealTime", shown.up}});
        // closed starts at -1, so an ad that is still up has no closing time in the report.
        if (shown.closed >= 0.0) {
            shows.back()["closedRealTime"] = shown.closed;
        }
    }
    // The whole section is replaced on each call, so every change of a count or of the cover needs
    // another call to appear in the report.
    Runtime::Current().GetReport().Section("ads") = {
        {"enabled", Runtime::Current().GetSettings().GetBool("ads.enabled", true)},
        {"requests", interstitialShowCount},
        {"shown", {{"networkA", shownA_}, {"networkB", shownB_}}},
        {"rewardedRequests", videoShowCount},
        {"rewardedShown", videosShown_},
        {"rewards", rewards_},
        {"dropped", dropped_},
        {"up", cover_ != 0},
        {"shows", shows}};
}
