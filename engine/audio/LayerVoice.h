#pragma once

#include "engine/audio/Envelope.h"
#include "engine/audio/Filter.h"
#include "engine/audio/LayerDefinition.h"
#include "engine/audio/Oscillator.h"
#include "engine/audio/RenderScratch.h"
#include "engine/audio/Sweep.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace Engine {

// What starts a note: its pitch, loudness (0..1), how long it is held, and the seed of its noise.
struct NoteStart {
    float hertz = 440.0f;
    float velocity = 1.0f;
    int64_t gateFrames = 0;
    uint32_t seed = 1;
};

// One layer of one sounding note.
class LayerVoice {
public:
    // Every note starts afresh (phases, filters, noise), so a note sounds the same on every pass of a
    // loop; only the envelope carries on from the current level, so a stolen voice does not jump.
    void Start(const LayerDefinition& definition, const NoteStart& note, int sampleRate);
    bool Active() const { return !envelope_.Finished(); }
    float Prominence() const { return envelope_.Prominence(); }
    // Adds up to RenderScratch::BlockFrames frames to `out`.
    void RenderAdd(float* out, int count, RenderScratch& scratch);

private:
    void FillPitch(float* cycles, int count);

    std::array<Oscillator, LayerDefinition::MaxOscillators> oscillators_;
    std::array<Filter, LayerDefinition::MaxFilters> filters_;
    size_t oscillatorCount_ = 0;
    size_t filterCount_ = 0;
    Envelope envelope_;
    SweepState pitch_;
    SweepState bend_;
    float inverseRate_ = 1.0f / 44100.0f;
    float vibratoStep_ = 0.0f;
    float vibratoDepth_ = 0.0f;
    float vibratoPhase_ = 0.0f;
    int64_t vibratoDelay_ = 0;
    float drive_ = 1.0f;
    float driveNormaliser_ = 1.0f;
    float amplitude_ = 1.0f;
};

} // namespace Engine
