#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <vector>

namespace Game {

class PlayerController;

// The fight as the folders under the level see it: whether it runs, is held or is over, the human players in
// it, and the two things they tell it (a death to be judged, a slow motion under way). The level manager is
// the one fight; a dealer, a fighter or the computer's steering reads this face and never the manager itself.
class FightState : public Engine::Component {
public:
    // Written by the level alone (its property setters); read by everyone.
    bool Active = false;
    bool Paused = false;
    bool Completed = false;
    // Gathered again at each switch of the steering and each check for a winner.
    std::vector<Engine::Handle<PlayerController>> players;

    // The scene's fight, looked up again after a scene change; never created. Asked by many components every
    // frame: the kept one is read once.
    static FightState* Current();

    // After a death: decides whether one side has won.
    virtual void CheckForWin() = 0;
    // A hit's slow motion begins or ends: the steering is off while it lasts.
    virtual void SetSlowMoOn(bool value) = 0;

private:
    static Engine::Handle<FightState> current_;
};

} // namespace Game
