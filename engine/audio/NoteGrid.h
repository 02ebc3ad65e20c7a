#pragma once

#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A note of a part: when it starts and how long it is held, in beats from the start of the part.
struct GridNote {
    double start = 0.0;
    double length = 0.0;
    // MIDI note numbers (C4 = 60); several for a chord, none for a drum hit.
    std::vector<int> pitches;
    float velocity = 0.8f;
};

struct NoteLine {
    int bars = 0;
    std::vector<GridNote> notes;
};

// The text notation of parts, one string per instrument, written like a step sequencer's grid:
//   "C2 . C2 - | Eb2 . G2 ."
// '|' separates bars; the tokens of a bar share it evenly, so 4 tokens are quarter notes, 8 eighths,
// 3 triplets. A token is a note ("C#4", "Bb2"), a chord ("C4+Eb4+G4"), a drum hit ("x", accented "X",
// ghost "o"), a hold ("-", lengthens the note before it, across bar lines too) or a rest ("."). Any
// note or hit may end in ":velocity" (0..1), as in "C4:0.5" or "x:0.3".
class NoteGrid {
public:
    // Throws std::invalid_argument naming the bar and step of a token it cannot read.
    static NoteLine Parse(std::string_view text, int beatsPerBar);
    // "C4" is 60, "A4" 69, "Bb2" 46; nullopt for anything else.
    static std::optional<int> NoteNumber(std::string_view name);
};

inline float MidiToHertz(float midi) {
    return 440.0f * std::exp2((midi - 69.0f) / 12.0f);
}

} // namespace Engine
