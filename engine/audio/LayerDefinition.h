#pragma once

#include "engine/audio/Envelope.h"
#include "engine/audio/Filter.h"
#include "engine/audio/Oscillator.h"
#include "engine/audio/Sweep.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace Engine {

// Pitch wobble in semitones; a short delay keeps the start of a note steady, as a singer does.
struct VibratoDefinition {
    float rate = 5.0f;
    float depth = 0.0f;
    float delay = 0.0f;
};

// One layer of a sound: oscillators summed, saturated, filtered, shaped by an envelope. A punch is a
// noise layer plus a sine layer; an instrument of a track is a list of layers played together.
struct LayerDefinition {
    static constexpr size_t MaxOscillators = 8;
    static constexpr size_t MaxFilters = 2;

    std::vector<OscillatorDefinition> oscillators;
    EnvelopeDefinition envelope;
    std::vector<FilterDefinition> filters;
    // A fixed pitch in Hz (drums, effects), possibly sweeping; without it the layer plays the note's pitch.
    std::optional<Sweep> frequency;
    // A pitch bend as a ratio of the pitch (1 = none), for falling notes and drops.
    Sweep bend = Sweep::Constant(1.0f);
    VibratoDefinition vibrato;
    float drive = 1.0f;
    float gain = 1.0f;
};

} // namespace Engine
