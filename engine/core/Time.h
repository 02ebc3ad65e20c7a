#pragma once

#include <cstdint>

namespace Engine {

enum class FramePhase { Idle, Physics, Frame, Late, Render };

// The clocks of the running game. Game time is scaled by the one global time scale (0 pauses,
// 0.35 is the hit slow motion); real time is not, for what must run during a pause.
struct Time {
    float timeScale = 1.0f;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double gameTime = 0.0;
    double realTime = 0.0;
    uint64_t frameCount = 0;
    uint64_t physicsSteps = 0;
    float fixedStep = 0.02f;
    int maxStepsPerFrame = 5;
    // How far the game time stands between the last physics step and the next one, from 0 to 1.
    float physicsAlpha = 1.0f;
    // Something covers the whole game (a full-screen ad): game time stands still whatever timeScale says.
    bool covered = false;
    FramePhase phase = FramePhase::Idle;
};

} // namespace Engine
