#include "app/FrameInput.h"

#include "engine/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"

FrameInput::FrameInput(Engine::Runtime& runtime, const CommandLine& line) : runtime_(runtime) {
    if (!line.inputFile.empty()) {
        replay_ = Game::InputReplay::Load(line.inputFile);
        ready_ = replay_->EventCount() > 0;
        if (!ready_) {
            Engine::Log::Error("--input " + line.inputFile + ": no event to play; the run did not start");
        }
    }
    // A run with no window lays its screens out at the size it was given, drawn or not, so its report
    // tells where the buttons of that screen are; a window replaces this with its own size.
    if (line.headless) {
        const Engine::Vector2 size{static_cast<float>(line.windowSize.width),
                                   static_cast<float>(line.windowSize.height)};
        Engine::Input::Global().SetViewport(size, size);
    }
    runtime_.onFrameStart = [this] { StartFrame(); };
}

FrameInput::~FrameInput() {
    // The hook captures this object, so it must not outlive it.
    runtime_.onFrameStart = nullptr;
    Engine::Input::Global().Reset();
}

void FrameInput::StartFrame() {
    Engine::Input& input = Engine::Input::Global();
    // A second game frame of one display frame: its taps and keys were the first one's.
    if (!polledByWindow_ || dispatched_) {
        input.BeginFrame();
    }
    dispatched_ = true;
    if (replay_) {
        // The frame's clock has not moved yet: real time is where this frame starts.
        replay_->Feed(input, runtime_.GetTime().realTime);
    }
    if (novice_) {
        novice_->Feed(input, runtime_.GetScene(), runtime_.GetTime().realTime);
    }
    Engine::Canvas::DispatchInput(runtime_.GetScene(), input);
}
