#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Game {

// The hook the screens call when they leave, kept across scene loads on an object named "Ads". The
// game reaches it by name, not by include: SendMessage("ShowInterstitialAd") asks the scheduler for a
// between-screens ad, SendMessage("ShowRewardedVideo") for a rewarded video.
class Ads : public Engine::Component {
public:
    static Ads* Instance();

    // A later hook removes itself, so one stays however many scenes bring one.
    void OnCreate() override;

    void ShowInterstitialAd();
    void ShowRewardedVideo();

private:
    static Engine::Handle<Ads> instance;
};

} // namespace Game
