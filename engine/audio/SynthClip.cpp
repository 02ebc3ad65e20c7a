/*
 * Renders a clip definition to samples in resumable steps. State runs through three stages: each
 * layer's voices are added into a mono buffer that is then panned into the mix, the driven mix
 * feeds the reverb, and a last pass sets the level and fades the end. Advance spends a work budget
 * by repeating such steps until the budget or the clip runs out, and Take then moves the samples
 * into a SynthClip. Render drives the same Rendering class, so both ways share one path.
 */
#include "engine/audio/SynthClip.h"

#include "engine/audio/LayerVoice.h"
#include "engine/audio/Pan.h"
#include "engine/audio/Pcm16.h"
#include "engine/audio/RenderScratch.h"
#include "engine/audio/Reverb.h"
#include "engine/audio/Saturation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace Engine {

namespace {

// Long enough to hide any step at the end of a clip, short enough not to be heard as a fade.
constexpr float EndFadeSeconds = 0.005f;
constexpr float SilenceSeconds = 0.01f;

// Rounding matters: 0.01f is slightly below 0.01, so at 44100 Hz truncation would give 440 frames
// instead of 441.
int64_t FrameCount(double seconds, int sampleRate) {
    return std::llround(seconds * sampleRate);
}

// Where a voice of a layer starts and what it plays.
struct VoiceStart {
    NoteStart note;
    int64_t frame;
};

// The voices of one layer in the order they are rendered. Each note of a line is a voice of its own, so
// overlapping tails ring on.
std::vector<VoiceStart> LayerVoices(const ClipDefinition& clip, const ClipLayer& layer, uint32_t seed,
                                    int sampleRate) {
    const float release = layer.sound.envelope.release;
    if (!layer.notes) {
        // Without a set length the note is held so that its release ends with the clip: duration
        // 1.0, start 0.25 and release 0.25 leave 0.5 seconds. The floor of 0.001 covers a release
        // longer than the space left.
        const float held = layer.length.value_or(std::max(0.001f, clip.duration - layer.start - release));
        return {{{440.0f, 1.0f, FrameCount(held, sampleRate), seed}, FrameCount(layer.start, sampleRate)}};
    }
    std::vector<VoiceStart> voices;
    const double secondsPerBeat = 60.0 / clip.tempo;
    for (const GridNote& note : layer.notes->notes) {
        // At tempo 120 a beat lasts 0.5 seconds, so a note whose start is 3 begins 1.5 seconds
        // after the layer does.
        const int64_t start = FrameCount(layer.start + note.start * secondsPerBeat, sampleRate);
        const int64_t gate = std::max<int64_t>(1, FrameCount(note.length * secondsPerBeat, sampleRate));
        // Notes without pitches play MIDI note 69, the 440 Hz that a layer without notes gets too.
        const std::vector<int> pitches = note.pitches.empty() ? std::vector<int>{69} : note.pitches;
        for (const int pitch : pitches) {
            // Pitches of a chord share start and gate but not the seed: three from 1001 on get
            // 1001, 1002 and 1003.
            voices.push_back({{MidiToHertz(static_cast<float>(pitch)), note.velocity, gate, seed++}, start});
        }
    }
    return voices;
}

// A set peak replaces clip.gain: with a peak of 0.8 and a loudest sample of 0.4 the gain is 2.
// Silent samples give 0, which avoids dividing by zero.
float OutputGain(const ClipDefinition& clip, const std::vector<float>& samples) {
    if (!clip.peak) {
        return clip.gain;
    }
    float loudest = 0.0f;
    for (const float sample : samples) {
        loudest = std::max(loudest, std::fabs(sample));
    }
    return loudest > 0.0f ? *clip.peak / loudest : 0.0f;
}

// A raised-cosine fade over the last few milliseconds: a clip cut mid-tail must still end at zero.
void FadeOutEnd(std::vector<float>& samples, int channels, int sampleRate) {
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    const size_t fadeFrames = std::min(frames, static_cast<size_t>(FrameCount(EndFadeSeconds, sampleRate)));
    // Counts back from the last frame, where the factor is 0. With four fade frames the factors
    // from the end are 0, 0.15, 0.5 and 0.85.
    for (size_t left = 0; left < fadeFrames; ++left) {
        const float fade = 0.5f - 0.5f * std::cos(static_cast<float>(std::numbers::pi) *
                                                  static_cast<float>(left) / static_cast<float>(fadeFrames));
        for (int channel = 0; channel < channels; ++channel) {
            samples[(frames - 1 - left) * static_cast<size_t>(channels) + static_cast<size_t>(channel)] *=
                fade;
        }
    }
}

void Drive(const ClipDefinition& clip, std::vector<float>& samples) {
    if (clip.drive > 1.0f) {
        const float normaliser = 1.0f / FastTanh(clip.drive);
        std::transform(samples.begin(), samples.end(), samples.begin(),
                       [&](float sample) { return Saturate(sample, clip.drive, normaliser); });
    }
}

void Limit(const ClipDefinition& clip, std::vector<float>& samples, int channels, int sampleRate) {
    const float gain = OutputGain(clip, samples);
    std::transform(samples.begin(), samples.end(), samples.begin(),
                   [gain](float sample) { return SoftClip(sample * gain); });
    FadeOutEnd(samples, channels, sampleRate);
}

} // namespace

// The layers one voice after another, each layer mixed in once its last voice is done; then saturation,
// the reverb in pieces (it carries its state from one piece to the next) and the limiter.
struct SynthClip::Rendering::State {
    enum class Stage { Layers, Room, Done };

    ClipDefinition clip;
    int sampleRate = DefaultSampleRate;
    int channels = 1;
    size_t frames = 0;
    std::vector<float> mixed;
    RenderScratch scratch;
    Stage stage = Stage::Layers;

    size_t layer = 0;
    std::vector<VoiceStart> voices;
    size_t voice = 0;
    std::vector<float> mono;
    LayerVoice playing;
    // Where the voice playing has got to; none between voices.
    std::optional<int64_t> at;

    Reverb reverb;
    std::vector<float> dry;
    std::vector<float> left;
    std::vector<float> right;
    size_t roomAt = 0;

    void StartLayer() {
        // Seeds of neighbouring layers start 1000 apart: layer 0 at 1, layer 2 at 2001.
        voices = LayerVoices(clip, clip.layers[layer], static_cast<uint32_t>(layer) * 1000u + 1u, sampleRate);
        voice = 0;
        mono.assign(frames, 0.0f);
        at.reset();
    }

    void MixLayer() {
        for (int channel = 0; channel < channels; ++channel) {
            const float gain = channels == 1 ? 1.0f : PanGain(clip.layers[layer].pan, channel);
            for (size_t frame = 0; frame < frames; ++frame) {
                mixed[frame * static_cast<size_t>(channels) + static_cast<size_t>(channel)] +=
                    gain * mono[frame];
            }
        }
    }

    // One block of the voice playing, starting the next when it is done; the frames it rendered.
    int64_t LayerStep() {
        // Both are cleared after a layer is mixed, so together they mark one not yet started; a
        // layer whose note list is empty still has its zeroed mono.
        if (voices.empty() && mono.empty()) {
            StartLayer();
        }
        const int64_t end = static_cast<int64_t>(mono.size());
        if (!at) {
            if (voice >= voices.size()) {
                MixLayer();
                ++layer;
                voices.clear();
                mono.clear();
                if (layer >= clip.layers.size()) {
                    StartRoom();
                }
                // Mixing counts as a whole clip's worth of frames, so one step can overrun the
                // budget Advance was given.
                return static_cast<int64_t>(frames);
            }
            playing = LayerVoice();
            playing.Start(clip.layers[layer].sound, voices[voice].note, sampleRate);
            at = voices[voice].frame;
        }
        // A voice starting at or past the clip's end is dropped here. Returning 1 rather than 0
        // keeps Advance's loop moving towards its budget.
        if (*at >= end || !playing.Active()) {
            ++voice;
            at.reset();
            return 1;
        }
        // The block size does not depend on the budget, so the voice sees the same blocks however
        // the work is split. Only a block that would pass the buffer's end is cut short.
        const int count = static_cast<int>(std::min<int64_t>(RenderScratch::BlockFrames, end - *at));
        playing.RenderAdd(mono.data() + *at, count, scratch);
        *at += RenderScratch::BlockFrames;
        return count;
    }

    void StartRoom() {
        stage = Stage::Room;
        Drive(clip, mixed);
        // Without reverb, roomAt jumps to the end, so the next RoomStep goes straight to Finish.
        // left and right stay empty, which is why Finish tests the level again.
        if (clip.reverb.level <= 0.0f) {
            roomAt = frames;
            return;
        }
        dry.assign(frames, 0.0f);
        for (size_t i = 0; i < mixed.size(); ++i) {
            // The reverb's input is the average of the channels: 0.6 and 0.2 in a stereo frame
            // give 0.4.
            dry[i / static_cast<size_t>(channels)] += mixed[i] / static_cast<float>(channels);
        }
        left.assign(frames, 0.0f);
        right.assign(frames, 0.0f);
        reverb.Configure(clip.reverb, sampleRate);
    }

    int64_t RoomStep(int64_t work) {
        const size_t count = std::min(static_cast<size_t>(std::max<int64_t>(work, 1)), frames - roomAt);
        if (count > 0) {
            reverb.Process(dry.data() + roomAt, left.data() + roomAt, right.data() + roomAt,
                           static_cast<int>(count));
            roomAt += count;
        }
        if (roomAt >= frames) {
            Finish();
        }
        return static_cast<int64_t>(std::max<size_t>(count, 1));
    }

    void Finish() {
        if (clip.reverb.level > 0.0f) {
            for (size_t frame = 0; frame < frames; ++frame) {
                if (channels == 1) {
                    mixed[frame] += 0.5f * (left[frame] + right[frame]);
                } else {
                    mixed[frame * 2] += left[frame];
                    mixed[frame * 2 + 1] += right[frame];
                }
            }
        }
        Limit(clip, mixed, channels, sampleRate);
        stage = Stage::Done;
    }

    bool Advance(int64_t work) {
        int64_t spent = 0;
        while (stage != Stage::Done && spent < work) {
            // Only a clip with no layers gets here; otherwise LayerStep has already left the
            // stage.
            if (stage == Stage::Layers && layer >= clip.layers.size()) {
                StartRoom();
            }
            spent += stage == Stage::Layers ? LayerStep() : RoomStep(work - spent);
        }
        return stage == Stage::Done;
    }
};

SynthClip::Rendering::Rendering(const ClipDefinition& definition, int sampleRate, int channels)
    : state_(std::make_unique<State>()) {
    State& state = *state_;
    state.channels = std::clamp(channels, 1, 2);
    state.sampleRate = std::clamp(sampleRate, 8000, 192000);
    state.clip = definition;
    // The duration is clamped before frames are counted from it; the least, 0.01 seconds at 8000
    // Hz, gives 80, so the mix is never empty.
    state.clip.duration = std::clamp(state.clip.duration, 0.01f, ClipDefinition::MaxDuration);
    state.frames = static_cast<size_t>(FrameCount(state.clip.duration, state.sampleRate));
    state.mixed.assign(state.frames * static_cast<size_t>(state.channels), 0.0f);
}

// Defaulted here and not in the header, because unique_ptr needs the complete State to destroy it.
SynthClip::Rendering::Rendering(Rendering&&) noexcept = default;
SynthClip::Rendering& SynthClip::Rendering::operator=(Rendering&&) noexcept = default;
SynthClip::Rendering::~Rendering() = default;

bool SynthClip::Rendering::Advance(int64_t work) {
    return state_->Advance(work);
}

bool SynthClip::Rendering::Done() const {
    return state_->stage == State::Stage::Done;
}

double SynthClip::Rendering::Seconds() const {
    return static_cast<double>(state_->frames) / state_->sampleRate;
}

SynthClip SynthClip::Rendering::Take() {
    return SynthClip(std::move(state_->mixed), state_->sampleRate, state_->channels);
}

SynthClip SynthClip::Silence(int sampleRate, int channels) {
    const size_t frames = static_cast<size_t>(FrameCount(SilenceSeconds, sampleRate));
    return SynthClip(std::vector<float>(frames * static_cast<size_t>(channels), 0.0f), sampleRate, channels);
}

SynthClip::SynthClip(std::vector<float> samples, int sampleRate, int channels)
    : samples_(std::move(samples)), sampleRate_(sampleRate), channels_(channels) {}

SynthClip SynthClip::Render(const ClipDefinition& definition, int sampleRate, int channels) {
    Rendering rendering(definition, sampleRate, channels);
    while (!rendering.Advance(std::numeric_limits<int64_t>::max())) {
    }
    return rendering.Take();
}

std::vector<int16_t> SynthClip::ToInt16() const {
    std::vector<int16_t> pcm(samples_.size());
    std::transform(samples_.begin(), samples_.end(), pcm.begin(), ToPcm16);
    return pcm;
}

} // namespace Engine
