#pragma once

#include "engine/core/Component.h"

namespace Game {

// What steers a fighter by pushing one of its parts around: a person's controller or the computer's. The
// fighter tells the two apart (its side), sizes their forces with it, and tells them when it falls.
class Steering : public Engine::Component {
public:
    float liftForce = 30.0f;
    float moveForce = 15.0f;

    // 1 or 2 for the person who steers with it, 0 for the computer.
    virtual int PlayerNumber() const = 0;
    // A person steers: the fighter is on the players' side. Otherwise the computer steers an enemy.
    bool ByPerson() const { return PlayerNumber() != 0; }
    // Whether what it reads reaches the fighter now, beside the component being switched on.
    virtual bool InputApplied() const = 0;
    // The fighter fell apart.
    virtual void OnFighterDown() {}
};

} // namespace Game
