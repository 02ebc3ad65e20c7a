/*
 * Describes the ad, promotion, analytics and store components to the registry, so that data can
 * set their fields and reach their operations by name. The public function registers the engine's
 * components first and then runs the three local helpers, one for each group. The helpers share
 * nothing but the registry passed through them. The texts are separate from the C++ names, so a
 * renamed member needs its text kept for as long as anything still uses it.
 */
#include "services/ServicesComponents.h"

#include "engine/EngineComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "services/ads/Ads.h"
#include "services/ads/MyAdsManager.h"
#include "services/ads/TestAdScreen.h"
#include "services/analytics/Analytics.h"
#include "services/promo/CrossPromotion.h"
#include "services/promo/PromoPicture.h"
#include "services/store/LinkButton.h"

namespace Services {

namespace {

void RegisterPromoComponents(Engine::ComponentRegistry& registry) {
    // The second type argument names the engine type that PromoPicture derives from; this is the
    // description that depends on the engine's components being registered beforehand.
    registry.Describe<PromoPicture, Engine::UiGraphic>("PromoPicture");
    registry.Describe<CrossPromotion>("CrossPromotion")
        .Field("Panel_CrossPromotion", &CrossPromotion::Panel_CrossPromotion)
        .Field("Image_Background", &CrossPromotion::Image_Background)
        .Field("Text_Corner", &CrossPromotion::Text_Corner)
        .Field("Image_Tag", &CrossPromotion::Image_Tag)
        .Field("Image_Frame", &CrossPromotion::Image_Frame)
        .Field("global_playStoreID", &CrossPromotion::global_playStoreID)
        .Field("global_appStoreID", &CrossPromotion::global_appStoreID)
        .Field("isNewGame", &CrossPromotion::isNewGame)
        .Field("crossPromotionLoaded", &CrossPromotion::crossPromotionLoaded)
        .Operation("showCrossPromotionAfterLoading", &CrossPromotion::showCrossPromotionAfterLoading)
        .Operation("hideCrossPromotionAfterLoading", &CrossPromotion::hideCrossPromotionAfterLoading)
        .Operation("showCrossPromotionNow", &CrossPromotion::showCrossPromotionNow)
        .Operation("showCrossPromotion", &CrossPromotion::showCrossPromotion)
        .Operation("CloseCrossPromotion", &CrossPromotion::CloseCrossPromotion)
        .Operation("OpenPlatformStore", &CrossPromotion::OpenPlatformStore);
}

// The scheduler's static members, such as the show counts, are left out: they belong to the run
// and are reset in MyAdsManager::OnCreate. Ids may stay empty in the data, since OnCreate then
// takes them from the settings.
void RegisterAdComponents(Engine::ComponentRegistry& registry) {
    // The operations described here take no arguments. LoadNetworkABanner needs a position, so it
    // is reached through showNetworkABanner, which passes "top".
    registry.Describe<MyAdsManager>("MyAdsManager")
        .Field("networkAAppId", &MyAdsManager::networkAAppId)
        .Field("showNetworkAInterstitialEvery", &MyAdsManager::showNetworkAInterstitialEvery)
        .Field("networkAVideoId", &MyAdsManager::networkAVideoId)
        .Field("networkAInterstitialId", &MyAdsManager::networkAInterstitialId)
        .Field("networkABannerId", &MyAdsManager::networkABannerId)
        .Field("rewardUser", &MyAdsManager::rewardUser)
        .Field("alreadyRewarded", &MyAdsManager::alreadyRewarded)
        .Field("requested", &MyAdsManager::requested)
        .Field("rewardNetworkA", &MyAdsManager::rewardNetworkA)
        .Operation("playAdBetweenInterfaces", &MyAdsManager::playAdBetweenInterfaces)
        .Operation("playRewardedVdeo", &MyAdsManager::playRewardedVdeo)
        .Operation("playAdsNoNetworkA", &MyAdsManager::playAdsNoNetworkA)
        .Operation("showNetworkABanner", &MyAdsManager::showNetworkABanner)
        .Operation("hideNetworkABanner", &MyAdsManager::hideNetworkABanner);
    // ShowInterstitialAd has an empty body but keeps its name here, so a button bound to it still
    // finds an operation.
    registry.Describe<Game::Ads>("Ads")
        .Operation("ShowInterstitialAd", &Game::Ads::ShowInterstitialAd)
        .Operation("ShowRewardedVideo", &Game::Ads::ShowRewardedVideo);
    // The screen's onClose and onLearnMore callbacks are not data: the simulated network assigns
    // them when it opens a screen.
    registry.Describe<TestAdScreen>("TestAdScreen")
        .Field("label", &TestAdScreen::label)
        .Operation("Close", &TestAdScreen::Close)
        .Operation("LearnMore", &TestAdScreen::LearnMore);
}

void RegisterAnalyticsAndStoreComponents(Engine::ComponentRegistry& registry) {
    registry.Describe<Analytics>("Analytics")
        .Operation("LogWhiteStyleEvent", &Analytics::LogWhiteStyleEvent)
        .Operation("OptOut", &Analytics::OptOut)
        .Operation("OptIn", &Analytics::OptIn);
    registry.Describe<LinkButton>("LinkButton")
        .Field("image", &LinkButton::image)
        .Operation("OnClick", &LinkButton::OnClick);
}

} // namespace

void RegisterServicesComponents(Engine::ComponentRegistry& registry) {
    // The panel's graphics derive from the engine's, which must be known under their own names first.
    Engine::RegisterEngineComponents(registry);
    RegisterAdComponents(registry);
    RegisterPromoComponents(registry);
    RegisterAnalyticsAndStoreComponents(registry);
}

} // namespace Services
