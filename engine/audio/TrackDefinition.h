#pragma once

#include "engine/audio/FeedbackDelay.h"
#include "engine/audio/LayerDefinition.h"
#include "engine/audio/NoteGrid.h"
#include "engine/audio/Reverb.h"

#include <string>
#include <vector>

namespace Engine {

// An instrument of a track: layers played together for every note, placed in the stereo field and sent
// to the shared reverb and echo.
struct InstrumentDefinition {
    std::string name;
    std::vector<LayerDefinition> layers;
    float gain = 1.0f;
    float pan = 0.0f;
    float reverbSend = 0.0f;
    float delaySend = 0.0f;
    // Notes sounding at once, tails included; a note beyond that takes over the quietest voice.
    int polyphony = 6;
    // MIDI note of drum hits (x, X, o).
    int hitPitch = 60;
};

// One instrument's notes in a pattern. A part shorter than its pattern repeats to fill it.
struct TrackPart {
    size_t instrument = 0;
    NoteLine line;
};

struct PatternDefinition {
    std::string name;
    int bars = 1;
    std::vector<TrackPart> parts;
};

// A looping piece of music: patterns of notes for the instruments, played in `order` and then again
// from the start.
struct TrackDefinition {
    float tempo = 120.0f;
    int beatsPerBar = 4;
    float gain = 1.0f;
    ReverbDefinition reverb;
    DelayDefinition delay;
    std::vector<InstrumentDefinition> instruments;
    std::vector<PatternDefinition> patterns;
    std::vector<size_t> order;

    double SecondsPerBeat() const { return 60.0 / tempo; }
    int Bars() const;
    double Seconds() const { return Bars() * beatsPerBar * SecondsPerBeat(); }
};

} // namespace Engine
