#pragma once

#include "engine/audio/AudioBackend.h"

#include <chrono>

namespace Engine {

class RecordingAudioBackend;

// The game's one way to the speakers, reachable from anywhere on the main thread. Until a sound device
// is opened (and always in headless runs and tests) sounds go to a recorder, which plays nothing and
// lists what was asked for; each effect it records is also added, by clip name, to the run report's
// "sounds" list of the current runtime.
class Audio {
public:
    // Opens the sound device with the sounds under the asset folder's audio/; false, logged, when there is
    // none, and the recorder stays. Call it before the first scene loads, so no sound goes to the recorder.
    // The device renders its effects after opening, a piece at every PrepareSounds and any one at once
    // when it is played first, so the first picture does not wait for them.
    static bool OpenDevice();
    static void CloseDevice();
    static bool HasDevice();
    // About `budget` of rendering the device's effects, once a frame; nothing without a device.
    static void PrepareSounds(std::chrono::microseconds budget);

    static AudioVoice Play(const AudioPlay& play);
    static void Stop(AudioVoice voice);
    static bool IsPlaying(AudioVoice voice);
    static void SetVolume(AudioVoice voice, float volume, bool muted);

    // The recorder in use, or null while a device plays.
    static RecordingAudioBackend* Recorder();
    // Closes the device, if any, and starts a fresh recorder: tests begin from an empty list with it.
    static void Reset();
};

} // namespace Engine
