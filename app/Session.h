#pragma once

#include "app/CommandLine.h"
#include "app/FrameInput.h"
#include "engine/Runtime.h"
#include "engine/audio/Audio.h"

#include <memory>

// The speakers for a played run, open before the scene so that sounds its objects play on creation
// are heard; headless runs keep the recorder, whose sounds go into the report.
class SoundDevice {
public:
    explicit SoundDevice(bool open) : opened_(open && Engine::Audio::OpenDevice()) {}
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;
    ~SoundDevice() {
        if (opened_) {
            Engine::Audio::CloseDevice();
        }
    }

private:
    bool opened_;
};

// Everything a run keeps from one frame to the next, on the heap: in the browser `main` returns before
// the first frame, and its stack is reused by whatever the page calls next.
struct Session {
    CommandLine line;
    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<SoundDevice> sound;
    std::unique_ptr<FrameInput> input;
};
