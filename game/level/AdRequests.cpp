/*
 * Turns two moments of the game's flow into named operations sent to the current scene. Both go
 * through one helper, which logs the skipped ad when the send reports a count of zero.
 */
#include "game/level/AdRequests.h"

#include "engine/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"

#include <string>

namespace Game::AdRequests {

namespace {

void Send(const std::string& operation, const char* what) {
    if (Engine::Runtime::Current().GetScene().SendToEvery(operation) == 0) {
        Engine::Log::Info(std::string("No ad service: ") + what + " is skipped");
    }
}

} // namespace

void BetweenScreens() {
    Send("playAdBetweenInterfaces", "the between-screens ad");
}

void LeavingScreen() {
    Send("ShowInterstitialAd", "the ad of a screen being left");
}

} // namespace Game::AdRequests
