/*
 * Joins the sound bank to the mixer. Open starts the audio system and device in steps, and the
 * object it returns takes them down again when destroyed. Effects go from the bank through the
 * chunk cache to a mixer channel, while music is pulled from a player by the mixer's hook. All
 * voice ids come from one counter, with one id remembered for each channel and one for the music.
 * Once a channel or the music is reused, the older id matches nothing and calls with it have no
 * effect.
 */
#include "engine/audio/SdlAudioBackend.h"

#include "engine/platform/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace Engine {

namespace {

// Frames per device buffer: about 23 ms, short enough that a hit sounds with its blow.
constexpr int DeviceFrames = 1024;
// Rendering between looks at the clock: well under a millisecond even in the browser.
constexpr int64_t PreparePiece = 8192;

// Maps 0..1 to the mixer's whole-number scale, where 0.5 becomes 64 of 128.
int MixerLevel(float volume, bool muted) {
    return muted ? 0 : static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// The mixer calls this from the audio thread with the pointer given to Mix_HookMusic. A stereo
// frame is two 16-bit samples, so 4096 bytes are 1024 frames.
void SDLCALL MixMusic(void* player, Uint8* stream, int bytes) {
    static_cast<AudioMusicPlayer*>(player)->Mix(reinterpret_cast<int16_t*>(stream),
                                                bytes / static_cast<int>(sizeof(int16_t) * 2));
}

} // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(const std::filesystem::path& clipFolder,
                                                       const std::filesystem::path& trackFolder,
                                                       Rendering rendering) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No sound: the audio system did not start: ") + SDL_GetError());
        return nullptr;
    }
    // No changes allowed: the mixer converts for the device, so our buffers are always 16-bit stereo.
    if (Mix_OpenAudioDevice(SampleRate, AUDIO_S16SYS, 2, DeviceFrames, nullptr, 0) != 0) {
        Log::Warning(std::string("No sound: the audio device did not open: ") + Mix_GetError());
        // No object exists yet whose destructor would undo the start, so it is undone here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(ChannelCount);
    SoundBank bank = rendering == Rendering::AtOpen
                         ? SoundBank::Load(clipFolder.string(), trackFolder.string(), SampleRate, 1)
                         : SoundBank::Read(clipFolder.string(), trackFolder.string(), SampleRate, 1);
    // Errors in the bank are only logged; the backend still opens.
    for (const std::string& error : bank.Errors()) {
        Log::Warning(error);
    }
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(std::move(bank)));
}

// The cache is built from the member bank_, which is declared first and so already holds the moved
// bank. The hook comes last because the mixer may call it at once, and it keeps the address of
// music_, so the object must stay where it is.
SdlAudioBackend::SdlAudioBackend(SoundBank bank)
    : bank_(std::move(bank)), chunks_(std::make_unique<ChunkCache>(bank_)), music_(SampleRate),
      channelVoices_(ChannelCount, NoVoice) {
    Mix_HookMusic(MixMusic, &music_);
}

// The order matters: the hook goes first so the audio thread lets go of music_, and channels halt
// before the chunks they play from are freed. The device and the audio system close last.
SdlAudioBackend::~SdlAudioBackend() {
    Mix_HookMusic(nullptr, nullptr);
    Mix_HaltChannel(-1);
    chunks_.reset();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioVoice SdlAudioBackend::Play(const AudioPlay& play) {
    return play.kind == AudioKind::Music ? PlayMusic(play) : PlayEffect(play);
}

AudioVoice SdlAudioBackend::PlayMusic(const AudioPlay& play) {
    // An unknown track leaves the present music and its voice untouched.
    if (!bank_.Tracks().contains(play.clip)) {
        return NoVoice;
    }
    music_.Start(bank_.Track(play.clip), play.volume, play.muted);
    return musicVoice_ = ++lastVoice_;
}

bool SdlAudioBackend::Prepare(std::chrono::microseconds budget) {
    const auto deadline = std::chrono::steady_clock::now() + budget;
    std::vector<std::string> finished;
    bool done = false;
    // At least one piece is rendered even with no budget. The clock is read only between pieces,
    // so a call can overrun by about one piece.
    do {
        done = bank_.RenderSome(PreparePiece, finished);
    } while (!done && std::chrono::steady_clock::now() < deadline);
    for (const std::string& name : finished) {
        chunks_->Add(name, bank_);
    }
    return done;
}

AudioVoice SdlAudioBackend::PlayEffect(const AudioPlay& play) {
    // A clip still waiting for Prepare is rendered now and has to join the cache before the lookup
    // below.
    if (bank_.Finish(play.clip)) {
        chunks_->Add(play.clip, bank_);
    }
    Mix_Chunk* chunk = chunks_->Get(play.clip, play.pitch);
    // Mix_GroupAvailable(-1) looks for a free channel among them all and returns -1 when there is
    // none. A missing chunk takes the same way out.
    const int channel = chunk ? Mix_GroupAvailable(-1) : -1;
    if (channel < 0 || channel >= ChannelCount) {
        return NoVoice;
    }
    // The level is set before the start, so a muted sound never blips.
    Mix_Volume(channel, MixerLevel(play.volume, play.muted));
    if (Mix_PlayChannel(channel, chunk, play.kind == AudioKind::Loop ? -1 : 0) < 0) {
        return NoVoice;
    }
    // This replaces the id of the sound that last used the channel, so its old owner cannot stop
    // or change the new one.
    return channelVoices_[static_cast<size_t>(channel)] = ++lastVoice_;
}

int SdlAudioBackend::ChannelOf(AudioVoice voice) const {
    // Unused slots hold NoVoice, so without this check the search would find an idle channel.
    if (voice == NoVoice) {
        return -1;
    }
    const auto found = std::find(channelVoices_.begin(), channelVoices_.end(), voice);
    return found != channelVoices_.end() ? static_cast<int>(found - channelVoices_.begin()) : -1;
}

void SdlAudioBackend::Stop(AudioVoice voice) {
    if (voice != NoVoice && voice == musicVoice_) {
        music_.Stop();
        musicVoice_ = NoVoice;
    } else if (const int channel = ChannelOf(voice); channel >= 0) {
        Mix_HaltChannel(channel);
        channelVoices_[static_cast<size_t>(channel)] = NoVoice;
    }
}

bool SdlAudioBackend::IsPlaying(AudioVoice voice) const {
    // Music runs until it is stopped or replaced, both of which happen here: no need to ask the mixer.
    if (voice != NoVoice && voice == musicVoice_) {
        return true;
    }
    // An effect that has ended keeps its id here until the channel is stopped or reused, so the
    // mixer must be asked as well.
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudioBackend::SetVolume(AudioVoice voice, float volume, bool muted) {
    if (voice != NoVoice && voice == musicVoice_) {
        music_.SetLevel(volume, muted);
    } else if (const int channel = ChannelOf(voice); channel >= 0) {
        Mix_Volume(channel, MixerLevel(volume, muted));
    }
}

} // namespace Engine
