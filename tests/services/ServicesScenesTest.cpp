/*
 * Loads the splash and then the menu with the application's layers wired, and checks that the ad
 * and promotion services stay single across the change of scene. The wiring comes ahead of the
 * fixture's own setup, so the component types are registered before a scene needs them.
 */
#include "app/Layers.h"
#include "engine/core/ComponentRegistry.h"
#include "services/ads/Ads.h"
#include "services/ads/MyAdsManager.h"
#include "services/analytics/Analytics.h"
#include "services/promo/CrossPromotion.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

namespace {

class ServicesScenesTest : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        App::WireLayers(Engine::ComponentRegistry::Global());
        RuntimeFixture::SetUp();
    }

    void ExpectOneOfEach() {
        EXPECT_EQ(GetScene().FindAll<MyAdsManager>().size(), 1u);
        EXPECT_EQ(GetScene().FindAll<Game::Ads>().size(), 1u);
        EXPECT_EQ(GetScene().FindAll<CrossPromotion>().size(), 1u);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_NE(GetScene().FindObject("Ads"), nullptr);
    }
};

// The splash brings the kept services; the menu brings them again and its copies step aside.
TEST_F(ServicesScenesTest, SplashAndMenuLeaveOneOfEachKeptService) {
    ASSERT_TRUE(runtime->Scenes().ReadBuildList());
    ASSERT_TRUE(runtime->Scenes().LoadNow("Splash"));
    RunFrames(3);
    const MyAdsManager* scheduler = MyAdsManager::Instance();
    ExpectOneOfEach();
    ASSERT_TRUE(runtime->Scenes().LoadNow("MainMenu"));
    RunFrames(3);
    ExpectOneOfEach();
    // The count alone would also pass if the menu's copy had replaced the first one; the pointer
    // shows which of them stayed.
    EXPECT_EQ(MyAdsManager::Instance(), scheduler);
    EXPECT_NE(GetScene().FindObject("Analytics"), nullptr);
    EXPECT_EQ(Engine::Log::CountAtLeast(Engine::LogLevel::Warning), 0u)
        << testing::PrintToString(Engine::Log::FormattedLines());
}

} // namespace
