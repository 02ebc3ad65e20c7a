/*
 * Routes the game's sound calls to a single shared backend, either the sound device or a recorder.
 * The recorder is created on first need, and each backend arrives together with a catalog of known
 * names. Play tags the backend's voice with the current generation, and the other voice calls
 * strip the tag again, ignoring voices of an earlier generation.
 */
#include "engine/audio/Audio.h"

#include "engine/Runtime.h"
#include "engine/audio/AudioCatalog.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/data/AssetPaths.h"
#include "engine/platform/Log.h"

#include <memory>
#include <set>
#include <string>

namespace Engine {

namespace {

// Voices carry the number of the backend that started them in their top bits, so a voice from a
// backend that has since been replaced reads as ended instead of naming a stranger's sound.
constexpr int GenerationShift = 40;
// With generation 3 and local voice 5, the global voice is 3 * 2^40 + 5; this mask recovers the 5
// and the shift the 3.
constexpr AudioVoice LocalMask = (AudioVoice{1} << GenerationShift) - 1;

std::filesystem::path ClipFolder() {
    return AssetPaths::Root() / "audio" / "clips";
}

std::filesystem::path TrackFolder() {
    return AssetPaths::Root() / "audio" / "music";
}

struct AudioState {
    std::unique_ptr<AudioBackend> backend;
    // A plain view into backend, which owns the object; null while the device is installed.
    RecordingAudioBackend* recorder = nullptr;
    // The backend while it is the sound device, and whether it still has effects to render.
    SdlAudioBackend* sdl = nullptr;
    bool preparing = false;
    bool device = false;
    AudioVoice generation = 0;
    AudioCatalog catalog;
    std::set<std::string> reportedUnknown;

    // Replacing the backend destroys the old one. Raising the generation makes its voices read as
    // ended, and clearing the reported names lets the new catalog warn afresh.
    void Install(std::unique_ptr<AudioBackend> next, AudioCatalog names) {
        backend = std::move(next);
        catalog = std::move(names);
        reportedUnknown.clear();
        ++generation;
    }

    void StartRecorder() {
        AudioCatalog names = AudioCatalog::ReadFolders(ClipFolder(), TrackFolder());
        auto fresh = std::make_unique<RecordingAudioBackend>(names);
        recorder = fresh.get();
        device = false;
        Install(std::move(fresh), std::move(names));
    }

    AudioBackend& Backend() {
        if (!backend) {
            StartRecorder();
        }
        return *backend;
    }

    // NoVoice comes back for a foreign generation, and callers take that as "nothing to do".
    AudioVoice Local(AudioVoice voice) const {
        return voice >> GenerationShift == generation ? voice & LocalMask : NoVoice;
    }

    AudioVoice Global(AudioVoice local) const {
        // NoVoice must stay 0 without a generation tag, or callers could not recognise a sound
        // that failed to start.
        return local == NoVoice ? NoVoice : generation << GenerationShift | (local & LocalMask);
    }

    void WarnIfUnknown(const AudioPlay& play) {
        // The name is inserted only if the catalog lacks it, and a failed insert means it was
        // already logged, so a sound repeated every frame warns once per backend.
        if (catalog.Knows(play) || !reportedUnknown.insert(play.clip).second) {
            return;
        }
        const bool music = play.kind == AudioKind::Music;
        Log::Warning(std::string("No ") + (music ? "music track" : "sound clip") + " named \"" + play.clip +
                     "\" in " + (music ? TrackFolder() : ClipFolder()).string());
    }

    void Report(const AudioPlay& play) const {
        if (recorder && play.kind != AudioKind::Music && Runtime::HasCurrent()) {
            Runtime::Current().GetReport().AppendName("sounds", play.clip);
        }
    }
};

AudioState& State() {
    static AudioState state;
    return state;
}

} // namespace

bool Audio::OpenDevice() {
    AudioState& state = State();
    if (state.device) {
        return true;
    }
    std::unique_ptr<SdlAudioBackend> opened =
        SdlAudioBackend::Open(ClipFolder(), TrackFolder(), SdlAudioBackend::Rendering::Later);
    // Nothing in the state has changed yet, so a failed open leaves the present backend running.
    if (!opened) {
        return false;
    }
    AudioCatalog names = AudioCatalog::FromBank(opened->Bank());
    Log::Info("Sound device open with " + std::to_string(names.clipSeconds.size()) + " clips and " +
              std::to_string(names.tracks.size()) + " music tracks");
    state.sdl = opened.get();
    state.preparing = true;
    state.Install(std::move(opened), std::move(names));
    state.recorder = nullptr;
    state.device = true;
    return true;
}

void Audio::PrepareSounds(std::chrono::microseconds budget) {
    AudioState& state = State();
    // sdl is read only while device is true, as the pointer is not cleared when the backend goes.
    // Once Prepare returns true, later calls do nothing.
    if (state.device && state.preparing) {
        state.preparing = !state.sdl->Prepare(budget);
    }
}

void Audio::CloseDevice() {
    AudioState& state = State();
    if (state.device) {
        state.backend.reset();
        state.device = false;
    }
}

bool Audio::HasDevice() {
    return State().device;
}

AudioVoice Audio::Play(const AudioPlay& play) {
    AudioState& state = State();
    // Must come first: fetching the backend may start the recorder, which fills the catalog that
    // WarnIfUnknown reads and sets the generation that Global uses.
    AudioBackend& backend = state.Backend();
    state.WarnIfUnknown(play);
    state.Report(play);
    return state.Global(backend.Play(play));
}

void Audio::Stop(AudioVoice voice) {
    AudioState& state = State();
    if (const AudioVoice local = state.Local(voice); local != NoVoice) {
        state.Backend().Stop(local);
    }
}

bool Audio::IsPlaying(AudioVoice voice) {
    AudioState& state = State();
    const AudioVoice local = state.Local(voice);
    return local != NoVoice && state.Backend().IsPlaying(local);
}

void Audio::SetVolume(AudioVoice voice, float volume, bool muted) {
    AudioState& state = State();
    if (const AudioVoice local = state.Local(voice); local != NoVoice) {
        state.Backend().SetVolume(local, volume, muted);
    }
}

RecordingAudioBackend* Audio::Recorder() {
    AudioState& state = State();
    // Called for its side effect: before the first sound there is no backend, and this creates the
    // recorder about to be returned.
    state.Backend();
    return state.recorder;
}

void Audio::Reset() {
    State().StartRecorder();
}

} // namespace Engine
