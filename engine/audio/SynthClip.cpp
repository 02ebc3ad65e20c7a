#include "engine/audio/SynthClip.h"

#include "engine/audio/LayerVoice.h"
#include "engine/audio/Pan.h"
#include "engine/audio/Pcm16.h"
#include "engine/audio/RenderScratch.h"
#include "engine/audio/Reverb.h"
#include "engine/audio/Saturation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {

// Long enough to hide any step at the end of a clip, short enough not to be heard as a fade.
constexpr float EndFadeSeconds = 0.005f;
constexpr float SilenceSeconds = 0.01f;

int64_t FrameCount(double seconds, int sampleRate) {
    return std::llround(seconds * sampleRate);
}

void RenderNote(const LayerDefinition& sound, const NoteStart& note, int64_t startFrame,
                std::vector<float>& out, int sampleRate, RenderScratch& scratch) {
    LayerVoice voice;
    voice.Start(sound, note, sampleRate);
    const int64_t end = static_cast<int64_t>(out.size());
    for (int64_t at = startFrame; at < end && voice.Active(); at += RenderScratch::BlockFrames) {
        const int count = static_cast<int>(std::min<int64_t>(RenderScratch::BlockFrames, end - at));
        voice.RenderAdd(out.data() + at, count, scratch);
    }
}

// One layer alone, mono. Each note of a line is a voice of its own, so overlapping tails ring on.
std::vector<float> RenderLayer(const ClipDefinition& clip, const ClipLayer& layer, uint32_t seed,
                               int sampleRate, RenderScratch& scratch) {
    std::vector<float> out(static_cast<size_t>(FrameCount(clip.duration, sampleRate)), 0.0f);
    const float release = layer.sound.envelope.release;
    if (!layer.notes) {
        const float held = layer.length.value_or(std::max(0.001f, clip.duration - layer.start - release));
        RenderNote(layer.sound, {440.0f, 1.0f, FrameCount(held, sampleRate), seed},
                   FrameCount(layer.start, sampleRate), out, sampleRate, scratch);
        return out;
    }
    const double secondsPerBeat = 60.0 / clip.tempo;
    for (const GridNote& note : layer.notes->notes) {
        const int64_t start = FrameCount(layer.start + note.start * secondsPerBeat, sampleRate);
        const int64_t gate = std::max<int64_t>(1, FrameCount(note.length * secondsPerBeat, sampleRate));
        const std::vector<int> pitches = note.pitches.empty() ? std::vector<int>{69} : note.pitches;
        for (const int pitch : pitches) {
            RenderNote(layer.sound, {MidiToHertz(static_cast<float>(pitch)), note.velocity, gate, seed++},
                       start, out, sampleRate, scratch);
        }
    }
    return out;
}

void AddReverb(const ReverbDefinition& definition, std::vector<float>& samples, int channels,
               int sampleRate) {
    if (definition.level <= 0.0f) {
        return;
    }
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    std::vector<float> dry(frames, 0.0f);
    for (size_t i = 0; i < samples.size(); ++i) {
        dry[i / static_cast<size_t>(channels)] += samples[i] / static_cast<float>(channels);
    }
    std::vector<float> left(frames, 0.0f);
    std::vector<float> right(frames, 0.0f);
    Reverb reverb;
    reverb.Configure(definition, sampleRate);
    reverb.Process(dry.data(), left.data(), right.data(), static_cast<int>(frames));
    for (size_t frame = 0; frame < frames; ++frame) {
        if (channels == 1) {
            samples[frame] += 0.5f * (left[frame] + right[frame]);
        } else {
            samples[frame * 2] += left[frame];
            samples[frame * 2 + 1] += right[frame];
        }
    }
}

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
    for (size_t left = 0; left < fadeFrames; ++left) {
        const float fade = 0.5f - 0.5f * std::cos(static_cast<float>(std::numbers::pi) *
                                                  static_cast<float>(left) / static_cast<float>(fadeFrames));
        for (int channel = 0; channel < channels; ++channel) {
            samples[(frames - 1 - left) * static_cast<size_t>(channels) + static_cast<size_t>(channel)] *=
                fade;
        }
    }
}

void Finish(const ClipDefinition& clip, std::vector<float>& samples, int channels, int sampleRate) {
    if (clip.drive > 1.0f) {
        const float normaliser = 1.0f / FastTanh(clip.drive);
        std::transform(samples.begin(), samples.end(), samples.begin(),
                       [&](float sample) { return Saturate(sample, clip.drive, normaliser); });
    }
    AddReverb(clip.reverb, samples, channels, sampleRate);
    const float gain = OutputGain(clip, samples);
    std::transform(samples.begin(), samples.end(), samples.begin(),
                   [gain](float sample) { return SoftClip(sample * gain); });
    FadeOutEnd(samples, channels, sampleRate);
}

} // namespace

SynthClip SynthClip::Silence(int sampleRate, int channels) {
    const size_t frames = static_cast<size_t>(FrameCount(SilenceSeconds, sampleRate));
    return SynthClip(std::vector<float>(frames * static_cast<size_t>(channels), 0.0f), sampleRate, channels);
}

SynthClip::SynthClip(std::vector<float> samples, int sampleRate, int channels)
    : samples_(std::move(samples)), sampleRate_(sampleRate), channels_(channels) {}

SynthClip SynthClip::Render(const ClipDefinition& definition, int sampleRate, int channels) {
    channels = std::clamp(channels, 1, 2);
    sampleRate = std::clamp(sampleRate, 8000, 192000);
    ClipDefinition clip = definition;
    clip.duration = std::clamp(clip.duration, 0.01f, ClipDefinition::MaxDuration);
    const size_t frames = static_cast<size_t>(FrameCount(clip.duration, sampleRate));
    std::vector<float> mixed(frames * static_cast<size_t>(channels), 0.0f);
    RenderScratch scratch;
    for (size_t index = 0; index < clip.layers.size(); ++index) {
        const ClipLayer& layer = clip.layers[index];
        const std::vector<float> mono =
            RenderLayer(clip, layer, static_cast<uint32_t>(index) * 1000u + 1u, sampleRate, scratch);
        for (int channel = 0; channel < channels; ++channel) {
            const float gain = channels == 1 ? 1.0f : PanGain(layer.pan, channel);
            for (size_t frame = 0; frame < frames; ++frame) {
                mixed[frame * static_cast<size_t>(channels) + static_cast<size_t>(channel)] +=
                    gain * mono[frame];
            }
        }
    }
    Finish(clip, mixed, channels, sampleRate);
    return SynthClip(std::move(mixed), sampleRate, channels);
}

std::vector<int16_t> SynthClip::ToInt16() const {
    std::vector<int16_t> pcm(samples_.size());
    std::transform(samples_.begin(), samples_.end(), pcm.begin(), ToPcm16);
    return pcm;
}

} // namespace Engine
