#pragma once

#include "app/CommandLine.h"
#include "app/FrameInput.h"
#include "engine/Runtime.h"
#include "engine/audio/Audio.h"

#include <memory>

// The speakers for a played run, opened once the first frame is on the screen: opening the device and
// rendering the clips would otherwise hold back the first picture, and the splash before it plays nothing
// (a scene loaded afterwards starts its music on the device). Headless runs keep the recorder, whose sounds
// go into the report.
class SoundDevice {
public:
    explicit SoundDevice(bool wanted) : wanted_(wanted) {}
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;
    ~SoundDevice() {
        if (opened_) {
            Engine::Audio::CloseDevice();
        }
    }

    // Once; later calls do nothing.
    void Open() {
        opened_ = opened_ || (wanted_ && Engine::Audio::OpenDevice());
        wanted_ = false;
    }

private:
    bool wanted_;
    bool opened_ = false;
};

// Everything a run keeps from one frame to the next, on the heap: in the browser `main` returns before
// the first frame, and its stack is reused by whatever the page calls next.
struct Session {
    CommandLine line;
    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<SoundDevice> sound;
    std::unique_ptr<FrameInput> input;
};
