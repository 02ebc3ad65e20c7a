#pragma once

namespace Game {

// The ad scheduler and its hook live in the services layer above the game, which the game reaches by
// operation name through the engine. Without them (tests, a build with the ads switched off) a request is
// only logged, and a fight never waits on an ad.
namespace AdRequests {

// The end of every fight: the scheduler decides which network, if any, shows.
void BetweenScreens();
// A pause or result screen being left.
void LeavingScreen();

} // namespace AdRequests

} // namespace Game
