#pragma once

#include "engine/core/Component.h"

namespace Engine {

// Kicks its body in a random direction every few seconds of game time, from a timed sequence;
// the seeded random source makes every run with one seed alike.
class RandomKicks : public Component {
public:
    float interval = 1.0f;
    float strength = 5.0f;
    int kicks = 0;

    void OnFirstFrame() override;

private:
    Sequence Kick();
};

} // namespace Engine
