/*
 * Turns a text grid into notes timed in beats. Parse cuts the text into bars at '|' and each bar
 * into tokens at white space, and the tokens of a bar share its beats equally. A token is a rest,
 * a hold that lengthens the last note, or something ReadSounding turns into a note, chord or hit.
 * The helpers report unreadable text as nullopt, and Parse turns that into an exception naming the
 * bar and step.
 */
#include "engine/audio/NoteGrid.h"

#include "engine/platform/Portable.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <stdexcept>

namespace Engine {

namespace {

constexpr size_t MaxChordNotes = 8;

// Empty parts are kept, so "C4++E4" yields an empty name in the middle, which NoteNumber then
// refuses. The parts are views into `text` and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t begin = 0;
    for (size_t end = text.find(separator); end != std::string_view::npos;
         end = text.find(separator, begin)) {
        parts.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    parts.push_back(text.substr(begin));
    return parts;
}

// White space of any length separates tokens, line breaks included, so columns can be aligned
// freely.
std::vector<std::string> Tokens(std::string_view bar) {
    std::istringstream stream{std::string(bar)};
    std::vector<std::string> tokens;
    for (std::string token; stream >> token;) {
        tokens.push_back(token);
    }
    return tokens;
}

std::optional<float> Velocity(std::string_view text) {
    float velocity = 0.0f;
    const auto [end, error] = Portable::FromChars(text.data(), text.data() + text.size(), velocity);
    // The number must use up the whole text, so "0.5x" fails. Writing the range test as a negated
    // "inside" also rejects NaN, for which both comparisons are false.
    if (error != std::errc() || end != text.data() + text.size() || !(velocity >= 0.0f && velocity <= 1.0f)) {
        return std::nullopt;
    }
    return velocity;
}

// A note, chord or hit token; nullopt when it is none of them.
std::optional<GridNote> ReadSounding(std::string_view token) {
    GridNote note;
    // The velocity is cut off first and applies to the whole chord: "C4+E4:0.5" gives pitches 60
    // and 64, both at 0.5.
    const size_t colon = token.find(':');
    if (colon != std::string_view::npos) {
        const std::optional<float> velocity = Velocity(token.substr(colon + 1));
        if (!velocity) {
            return std::nullopt;
        }
        note.velocity = *velocity;
        token = token.substr(0, colon);
    }
    // A hit leaves `pitches` empty, which tells it apart from a note. The letter sets the loudness
    // only if no velocity was written: "X" is 1.0 but "X:0.3" is 0.3.
    if (token == "x" || token == "X" || token == "o") {
        if (colon == std::string_view::npos) {
            note.velocity = token == "X" ? 1.0f : token == "x" ? 0.8f : 0.45f;
        }
        return note;
    }
    const std::vector<std::string_view> names = Split(token, '+');
    if (names.size() > MaxChordNotes) {
        return std::nullopt;
    }
    for (const std::string_view name : names) {
        const std::optional<int> number = NoteGrid::NoteNumber(name);
        if (!number) {
            return std::nullopt;
        }
        note.pitches.push_back(*number);
    }
    return note;
}

std::vector<std::string_view> Bars(std::string_view text) {
    // "| C4 | E4 |" splits into four parts, and the blank ones at both ends are dropped. One part
    // always remains, so blank text still reaches Parse and is reported as an empty bar; blank
    // bars in the middle are kept for the same reason.
    std::vector<std::string_view> bars = Split(text, '|');
    const auto blank = [](std::string_view bar) { return Tokens(bar).empty(); };
    // A leading or trailing '|' frames the grid; it does not make an empty bar.
    if (bars.size() > 1 && blank(bars.back())) {
        bars.pop_back();
    }
    if (bars.size() > 1 && blank(bars.front())) {
        bars.erase(bars.begin());
    }
    return bars;
}

} // namespace

NoteLine NoteGrid::Parse(std::string_view text, int beatsPerBar) {
    NoteLine line;
    // Declared outside the bar loop so a note can be held over a bar line: in 4 beats per bar, "C4
    // | -" is one note of 8 beats.
    bool holding = false;
    const std::vector<std::string_view> bars = Bars(text);
    for (size_t bar = 0; bar < bars.size(); ++bar) {
        const std::vector<std::string> tokens = Tokens(bars[bar]);
        const std::string where = "bar " + std::to_string(bar + 1);
        if (tokens.empty()) {
            throw std::invalid_argument(where + " is empty");
        }
        // Each bar has its own step: 4 beats over 8 tokens is 0.5, over 3 tokens about 1.333.
        // Starts are computed from the index rather than by adding steps up, so rounding errors do
        // not pile up.
        const double step = static_cast<double>(beatsPerBar) / static_cast<double>(tokens.size());
        for (size_t i = 0; i < tokens.size(); ++i) {
            const double start = static_cast<double>(bar * beatsPerBar) + static_cast<double>(i) * step;
            const std::string& token = tokens[i];
            if (token == ".") {
                holding = false;
            } else if (token == "-") {
                // This also protects the access below: `holding` is true only after a note has
                // been added, so notes.back() exists. A rest clears it, so ". -" is an error.
                if (!holding) {
                    throw std::invalid_argument(where + ", step " + std::to_string(i + 1) +
                                                ": \"-\" has no note to hold");
                }
                line.notes.back().length += step;
            } else if (std::optional<GridNote> note = ReadSounding(token)) {
                note->start = start;
                note->length = step;
                line.notes.push_back(std::move(*note));
                holding = true;
            } else {
                throw std::invalid_argument(where + ", step " + std::to_string(i + 1) + ": cannot read \"" +
                                            token +
                                            "\" (a note like C#4, a chord like C4+E4+G4, x, X, o, - or .)");
            }
        }
    }
    // Counted after the framing bars are dropped, and includes bars of rests, which leave no notes
    // behind.
    line.bars = static_cast<int>(bars.size());
    return line;
}

std::optional<int> NoteGrid::NoteNumber(std::string_view name) {
    static constexpr int Semitones[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.empty() || name[0] < 'A' || name[0] > 'G') {
        return std::nullopt;
    }
    int semitone = Semitones[name[0] - 'A'];
    size_t at = 1;
    // Note letters are upper case, so a lower-case 'b' can only be a flat: "Bb3" is 11 - 1 = 10
    // within its octave.
    if (at < name.size() && (name[at] == '#' || name[at] == 'b')) {
        semitone += name[at] == '#' ? 1 : -1;
        ++at;
    }
    int octave = 0;
    const char* first = name.data() + at;
    const char* last = name.data() + name.size();
    const auto [end, error] = Portable::FromChars(first, last, octave);
    // The octave is required and must end the name, so "C" and "C4x" both fail. "C-1" is accepted
    // and is number 0.
    if (error != std::errc() || end != last || first == last || octave < -1 || octave > 9) {
        return std::nullopt;
    }
    // C4 is 5 * 12 = 60 and A4 is 69. The octave belongs to the letter, before the accidental:
    // "Cb4" is 60 - 1 = 59, the same as "B3".
    return (octave + 1) * 12 + semitone;
}

} // namespace Engine
