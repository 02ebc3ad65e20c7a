/*
 * Synthesises one layer of a note and adds it to the caller's buffer. Start resets the voice from
 * a definition and must come before rendering; RenderAdd then computes the pitch per frame, sums
 * the oscillators, and runs saturation, filters and envelope in that order. Sweep, vibrato and
 * filter state lives on between calls, so successive blocks join up.
 */
#include "engine/audio/LayerVoice.h"

#include "engine/audio/FastMath.h"
#include "engine/audio/Saturation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

void LayerVoice::Start(const LayerDefinition& definition, const NoteStart& note, int sampleRate) {
    oscillatorCount_ = std::min(definition.oscillators.size(), oscillators_.size());
    for (size_t i = 0; i < oscillatorCount_; ++i) {
        // Spaced seeds keep two noise oscillators of one layer from producing the same hiss, which
        // would merely be louder. Seed 1 gives 1, 7920, 15839 and so on.
        oscillators_[i].Start(definition.oscillators[i], note.seed + static_cast<uint32_t>(i) * 7919u);
    }
    filterCount_ = std::min(definition.filters.size(), filters_.size());
    for (size_t i = 0; i < filterCount_; ++i) {
        filters_[i].Start(definition.filters[i], sampleRate);
    }
    envelope_.Start(definition.envelope, sampleRate, note.gateFrames);
    pitch_.Start(definition.frequency.value_or(Sweep::Constant(note.hertz)), sampleRate);
    bend_.Start(definition.bend, sampleRate);
    inverseRate_ = 1.0f / static_cast<float>(sampleRate);
    vibratoStep_ = definition.vibrato.rate * inverseRate_;
    // A ratio of 2^(depth sin / 12) is 1 + depth ln2 / 12 sin to well within a cent for small depths.
    vibratoDepth_ = definition.vibrato.depth * static_cast<float>(std::numbers::ln2 / 12.0);
    vibratoPhase_ = 0.0f;
    vibratoDelay_ = std::lround(static_cast<double>(definition.vibrato.delay) * sampleRate);
    drive_ = definition.drive;
    // Fixed for the whole note, so the tanh is taken once here rather than per sample; a drive of
    // 2 gives about 1 / 0.964 = 1.037.
    driveNormaliser_ = drive_ > 1.0f ? 1.0f / FastTanh(drive_) : 1.0f;
    amplitude_ = definition.gain * note.velocity;
}

void LayerVoice::FillPitch(float* cycles, int count) {
    // Both sweeps advance even if just one moves, one step per frame. Values are in cycles per
    // frame: 440 Hz at 44100 is about 0.00998.
    if (pitch_.Moving() || bend_.Moving()) {
        for (int i = 0; i < count; ++i) {
            cycles[i] = pitch_.Next() * bend_.Next() * inverseRate_;
        }
    } else {
        std::fill_n(cycles, count, pitch_.Value() * bend_.Value() * inverseRate_);
    }
    if (vibratoDepth_ == 0.0f) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        // The phase stands still during the delay, so the wobble enters at the sine's zero and the
        // pitch does not jump.
        if (vibratoDelay_ > 0) {
            --vibratoDelay_;
            continue;
        }
        cycles[i] *= 1.0f + vibratoDepth_ * FastSin(vibratoPhase_);
        vibratoPhase_ += vibratoStep_;
        if (vibratoPhase_ >= 1.0f) {
            vibratoPhase_ -= 1.0f;
        }
    }
}

void LayerVoice::RenderAdd(float* out, int count, RenderScratch& scratch) {
    if (!Active()) {
        return;
    }
    float* cycles = scratch.cycles.data();
    float* signal = scratch.signal.data();
    FillPitch(cycles, count);
    std::fill_n(signal, count, 0.0f);
    for (size_t i = 0; i < oscillatorCount_; ++i) {
        oscillators_[i].AddTo(signal, cycles, count);
    }
    // Saturating before the filters lets them trim the harmonics it adds, and before the envelope
    // keeps the tone from changing as the note fades.
    if (drive_ > 1.0f) {
        for (int i = 0; i < count; ++i) {
            signal[i] = Saturate(signal[i], drive_, driveNormaliser_);
        }
    }
    for (size_t i = 0; i < filterCount_; ++i) {
        filters_[i].Process(signal, count);
    }
    envelope_.Apply(signal, count);
    const float amplitude = amplitude_;
    for (int i = 0; i < count; ++i) {
        out[i] += signal[i] * amplitude;
    }
}

} // namespace Engine
