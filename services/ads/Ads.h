#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Game {

// The hook the pause and result screens call when they leave, kept across scene loads on an object named
// "Ads". The game reaches it by operation name, not by include. The between-screens ad is asked for once per
// fight, at its end ("playAdBetweenInterfaces" on the scheduler), so leaving a screen shows nothing more;
// "ShowRewardedVideo" asks the scheduler for a rewarded video.
class Ads : public Engine::Component {
public:
    static Ads* Instance();

    // A later hook removes itself, so one stays however many scenes bring one.
    void OnCreate() override;

    // Shows nothing: a button that leaves a screen must not count as a second ad request.
    void ShowInterstitialAd();
    void ShowRewardedVideo();

private:
    static Engine::Handle<Ads> instance;
};

} // namespace Game
