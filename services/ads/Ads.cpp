/*
 * Keeps one ad hook alive across scenes and passes rewarded video requests on to the scheduler.
 * Instance finds or creates the hook, and OnCreate settles which one stays.
 */
#include "services/ads/Ads.h"

#include "engine/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "services/ads/MyAdsManager.h"

namespace Game {

Engine::Handle<Ads> Ads::instance;

namespace {

MyAdsManager* Scheduler() {
    MyAdsManager* manager = MyAdsManager::Instance();
    // A scene without a scheduler costs only a warning; callers must accept null.
    if (!manager) {
        Engine::Log::Warning("Ads: there is no MyAdsManager in the scene; no ad is shown");
    }
    return manager;
}

} // namespace

Ads* Ads::Instance() {
    if (instance) {
        return instance.Get();
    }
    Engine::Scene& scene = Engine::Runtime::Current().GetScene();
    if (Ads* found = scene.FindFirst<Ads>()) {
        instance = found;
        return found;
    }
    Engine::SceneObject* object = scene.CreateObject("Ads");
    Ads* made = object->AddComponent<Ads>();
    Engine::Log::Info("Could not locate an Ads object. Ads was generated automatically.");
    return made;
}

void Ads::OnCreate() {
    Engine::Scene& scene = GetScene();
    int living = 0;
    for (Ads* other : scene.FindAll<Ads>()) {
        // Hooks already waiting for removal are not counted, so a dying one cannot make its
        // successor remove itself.
        living += scene.IsRemovalPending(&other->Object()) ? 0 : 1;
    }
    // The newcomer leaves only if another hook is living and already registered.
    if (living > 1 && instance && instance != this) {
        scene.Remove(&Object());
        return;
    }
    instance = this;
    scene.KeepAcrossLoads(&Object());
}

void Ads::ShowInterstitialAd() {}

void Ads::ShowRewardedVideo() {
    if (MyAdsManager* manager = Scheduler()) {
        manager->playRewardedVdeo();
    }
}

} // namespace Game
