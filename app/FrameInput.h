#pragma once

#include "app/CommandLine.h"
#include "game/control/InputReplay.h"
#include "game/control/NovicePlayer.h"

#include <optional>
#include <utility>

namespace Engine {
class Runtime;
}

// What the player does reaches the game at the start of every frame: the window's events (polled
// by the window loop before the frame), a recorded replay (--input FILE) and then the UI canvases,
// which hand presses to buttons and joysticks. A run with no window opens each frame's input itself.
class FrameInput {
public:
    FrameInput(Engine::Runtime& runtime, const CommandLine& line);
    FrameInput(const FrameInput&) = delete;
    FrameInput& operator=(const FrameInput&) = delete;
    ~FrameInput();

    // False when the replay file could not be used; the run should not go on as if it had been.
    bool Ready() const { return ready_; }
    // The window loop polls events before each frame, so the frame must not forget them again.
    void SetPolledByWindow(bool polled) { polledByWindow_ = polled; }
    // The window polled a display frame's events. A match in lockstep runs none, one or several game frames
    // in a display frame: the events reach the first game frame that runs, and only that one.
    void DisplayFramePolled() { dispatched_ = false; }
    // A scripted first-time player (--novice), fed after the replay.
    void SetNovice(std::optional<Game::NovicePlayer> novice) { novice_ = std::move(novice); }

private:
    void StartFrame();

    Engine::Runtime& runtime_;
    std::optional<Game::InputReplay> replay_;
    std::optional<Game::NovicePlayer> novice_;
    bool ready_ = true;
    bool polledByWindow_ = false;
    bool dispatched_ = false;
};
