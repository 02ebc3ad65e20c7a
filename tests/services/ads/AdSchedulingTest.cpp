/*
 * Drives the ad scheduler against simulated networks whose fill rate, load time and showing time
 * come from settings, and checks which network serves a request and when a reward is paid. Start
 * writes the settings, loads the scene and remembers the scheduler; the tests then send operations
 * by name, run frames, and read the decision list, the report and the reward counter. Each frame
 * is a fiftieth of a second, so frame counts are durations: 100 frames are 2 s.
 */
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "services/ServicesComponents.h"
#include "services/ads/Ads.h"
#include "services/ads/MyAdsManager.h"
#include "services/ads/SimulatedAdNetwork.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

namespace {

// Stands for whatever grants a reward: it counts the named operation the scheduler sends.
class RewardCounter : public Engine::Component {
public:
    int rewards = 0;
    void OnRewardedVideoCompleted() { ++rewards; }
};

constexpr float Frame = 1.0f / 50.0f;

class AdSchedulingTest : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        Services::RegisterServicesComponents(Engine::ComponentRegistry::Global());
        // Both strings must match their users: the scene in Start creates the component by this
        // type name, and the reward reaches it by this operation name.
        Engine::ComponentRegistry::Global()
            .Describe<RewardCounter>("RewardCounter")
            .Operation("OnRewardedVideoCompleted", &RewardCounter::OnRewardedVideoCompleted);
        RuntimeFixture::SetUp();
        Engine::Log::SetEcho(false);
    }
    void TearDown() override {
        RuntimeFixture::TearDown();
        Engine::Log::SetEcho(true);
    }

    // The settings go in before the load, so the components find them when they start. Ten frames
    // are 0.2 s, past the default load time of 0.1 s; a test that passes 1 s begins with its loads
    // still running.
    void Start(const std::string& fillRate, const std::string& loadSeconds = "0.1") {
        Engine::Settings& settings = runtime->GetSettings();
        settings.Set("ads.simulated.fillRate", fillRate);
        settings.Set("ads.simulated.loadSeconds", loadSeconds);
        settings.Set("ads.simulated.closeAfterSeconds", "0.3");
        settings.Set("ads.simulated.videoSeconds", "0.5");
        Load({{"objects",
               {{{"template", "MyAdsManager"}},
                {{"template", "Ads"}},
                {{"name", "Shop"}, {"components", {{{"type", "RewardCounter"}}}}}}}});
        RunFrames(10, Frame);
        manager = MyAdsManager::Instance();
        ASSERT_NE(manager, nullptr);
    }

    // As the game asks: by name, through the object kept across loads.
    // As the game asks: by operation name, to whatever component has it.
    void Ask(const std::string& operation) { GetScene().SendToEvery(operation); }
    int Rewards() { return GetScene().FindObject("Shop")->GetComponent<RewardCounter>()->rewards; }
    Services::SimulatedAdNetwork& NetworkA() {
        return static_cast<Services::SimulatedAdNetwork&>(*manager->NetworkA());
    }

    nlohmann::ordered_json Report() { return runtime->GetReport().Section("ads"); }

    MyAdsManager* manager = nullptr;
};

// Twelve consecutive request numbers hold three multiples of four, hence 3 shows for networkA and
// 9 for networkB. The 2 s after each request leave room for its decision and its 0.3 s ad.
TEST_F(AdSchedulingTest, EveryFourthRequestGoesToNetworkAAtFullFill) {
    Start("1");
    for (int request = 0; request < 12; ++request) {
        Ask("playAdBetweenInterfaces");
        RunFrames(100, Frame);
    }
    ASSERT_EQ(manager->Decisions().size(), 12u);
    for (const MyAdsManager::Decision& decision : manager->Decisions()) {
        EXPECT_EQ(decision.shown, decision.request % 4 == 0 ? "networkA" : "networkB")
            << "request " << decision.request;
    }
    EXPECT_EQ(Report()["requests"], 12);
    EXPECT_EQ(Report()["shown"]["networkA"], 3);
    EXPECT_EQ(Report()["shown"]["networkB"], 9);
}

TEST_F(AdSchedulingTest, AtHalfFillEachDecisionFollowsTheRuleAndEveryRequestCounts) {
    // Loads as slow as the requests come, so a failed fill is still missing at the next decision.
    Start("0.5", "1");
    for (int request = 0; request < 24; ++request) {
        Ask("playAdBetweenInterfaces");
        RunFrames(80, Frame);
    }
    // Each ad shown holds the game, and the decisions still waiting with it, for its 0.3 s.
    RunFrames(200, Frame);
    int shown = 0;
    // Each decision records what was ready when it was taken, so the rule can be worked out again
    // whatever the random fills were. On networkA's turn with nothing loaded there, a ready
    // networkB is expected; failing that too, the name is empty.
    for (const MyAdsManager::Decision& decision : manager->Decisions()) {
        const bool networkAsTurn = decision.request % 4 == 0 && decision.networkALoaded;
        const std::string expected = networkAsTurn ? "networkA" : decision.networkBReady ? "networkB" : "";
        EXPECT_EQ(decision.shown, expected) << "request " << decision.request;
        shown += decision.shown.empty() ? 0 : 1;
    }
    EXPECT_EQ(Report()["requests"], 24);
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 24) << "at half fill some requests find no ad ready";
}

// At scale zero, 200 frames are 4 s in which nothing may be decided. The second request then comes
// 40 frames, 0.8 s, into the first one's wait; 80 frames later only the first is decided, and 20
// more bring the second.
TEST_F(AdSchedulingTest, DecisionWaitsInScaledTimeAndTwoRequestsDecideApart) {
    Start("1");
    runtime->SetTimeScale(0.0f);
    Ask("playAdBetweenInterfaces");
    RunFrames(200, Frame);
    EXPECT_TRUE(manager->Decisions().empty()) << "a paused game holds the decision";
    runtime->SetTimeScale(1.0f);
    RunFrames(40, Frame);
    Ask("playAdBetweenInterfaces");
    // The first decision's ad holds the second's wait for the 0.3 s it is up.
    RunFrames(80, Frame);
    EXPECT_EQ(manager->Decisions().size(), 1u);
    RunFrames(20, Frame);
    ASSERT_EQ(manager->Decisions().size(), 2u);
    EXPECT_EQ(manager->Decisions()[0].shown, "networkA");
}

TEST_F(AdSchedulingTest, RewardedVideoPaysOnceWhenWatchedToTheEnd) {
    Start("1");
    Ask("ShowRewardedVideo");
    EXPECT_TRUE(NetworkA().Showing());
    RunFrames(60, Frame);
    EXPECT_FALSE(NetworkA().Showing());
    EXPECT_EQ(Rewards(), 1);
    EXPECT_EQ(manager->alreadyRewarded, 1);
    EXPECT_EQ(manager->rewardUser, 0);
    RunFrames(60, Frame);
    EXPECT_EQ(Rewards(), 1);
    EXPECT_EQ(Report()["rewards"], 1);
}

TEST_F(AdSchedulingTest, RewardedVideoClosedEarlyPaysNothingAndAsksForTheNext) {
    Start("1");
    Ask("ShowRewardedVideo");
    ASSERT_NE(NetworkA().Screen(), nullptr) << "the test advertisement is on screen";
    // Five frames are 0.1 s of a 0.5 s video, so the click falls before the reward is due.
    RunFrames(5, Frame);
    NetworkA().Screen()->FindChild("CloseButton")->GetComponent<Engine::Button>()->Click();
    RunFrames(60, Frame);
    EXPECT_EQ(Rewards(), 0);
    EXPECT_EQ(manager->alreadyRewarded, 0);
    EXPECT_TRUE(NetworkA().IsLoaded(manager->networkAVideoId)) << "the next video was asked for";
}

TEST_F(AdSchedulingTest, NetworkBServesTheVideoWhileNetworkAReloads) {
    Start("1");
    Ask("ShowRewardedVideo");
    // Stops on the frame that ends the first video, before networkA can finish its 0.1 s reload,
    // so the next request falls to networkB.
    while (NetworkA().Showing()) {
        RunFrames(1, Frame);
    }
    Ask("ShowRewardedVideo");
    EXPECT_FALSE(NetworkA().Showing());
    RunFrames(60, Frame);
    EXPECT_EQ(Rewards(), 2);
    EXPECT_TRUE(Engine::Log::Contains("The ad was successfully shown : 1"));
    EXPECT_EQ(Report()["rewardedRequests"], 2);
}

TEST_F(AdSchedulingTest, AdsSwitchedOffStillCountAndShowNothing) {
    runtime->GetSettings().Set("ads.enabled", "false");
    Start("1");
    Ask("playAdBetweenInterfaces");
    Ask("ShowRewardedVideo");
    RunFrames(100, Frame);
    // Two operations were sent but one is counted here: rewarded videos have their own count,
    // rewardedRequests.
    EXPECT_EQ(Report()["requests"], 1);
    EXPECT_EQ(Report()["shown"]["networkA"], 0);
    EXPECT_EQ(Report()["shown"]["networkB"], 0);
    EXPECT_EQ(Rewards(), 0);
}

TEST_F(AdSchedulingTest, ALaterHookRemovesItselfAndAMissingOneIsMade) {
    Start("1");
    // The first hook is kept across this load, so two exist for a moment; after a frame one must
    // be left, and Instance must be it.
    Load({{"objects", {{{"template", "Ads"}}}}});
    RunFrames(1, Frame);
    EXPECT_EQ(GetScene().FindAll<Game::Ads>().size(), 1u);
    EXPECT_EQ(Game::Ads::Instance(), GetScene().FindFirst<Game::Ads>());
}

} // namespace
