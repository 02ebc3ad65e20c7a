#pragma once

#include "engine/core/Handle.h"
#include "game/level/FightClock.h"

namespace Engine {
class UIText;
}

namespace Game {

// The fight timer: counts game time in physics steps while the level runs, so it slows with slow motion,
// stands while paused and keeps its last value once the level has ended.
class Timer : public FightClock {
public:
    Engine::Handle<Engine::UIText> timeTextField;

    void OnFirstFrame() override;
    void OnPhysicsStep(float stepTime) override;

private:
    void ShowTime();

    // The tenths the text shows now, and on which field; NaN when it must be written out again.
    const Engine::UIText* shownOn_ = nullptr;
    double shownTenths_ = 0.0;
};

} // namespace Game
