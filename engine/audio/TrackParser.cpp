/*
 * Turns a track's JSON into a TrackDefinition, checking names and limits on the way. ParseTrack
 * works in a fixed order because later sections refer to earlier ones: parts look up instruments
 * and need beatsPerBar to read their notes, and the order looks up patterns. Names become indices
 * into the track's vectors, so those vectors must keep their order afterwards. Problems are
 * reported through DefinitionReader::Fail, and the code after such a call relies on it not
 * returning.
 */
#include "engine/audio/TrackParser.h"

#include "engine/audio/DefinitionReader.h"
#include "engine/audio/LayerParser.h"
#include "engine/audio/Voice.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

namespace {

constexpr size_t MaxInstruments = 16;
constexpr size_t MaxPatterns = 64;
constexpr size_t MaxOrder = 256;
// About ten minutes at the slowest tempo: far beyond a game loop, small enough to stay cheap.
constexpr int MaxBars = 256;

DelayDefinition ParseDelay(const DefinitionReader& reader) {
    DelayDefinition delay;
    if (!reader.Present()) {
        return delay;
    }
    reader.ExpectObject({"beats", "feedback", "damping", "level"});
    delay.beats = reader.Key("beats").Number(delay.beats, 0.0625f, 4.0f);
    delay.feedback = reader.Key("feedback").Number(delay.feedback, 0.0f, 0.9f);
    delay.damping = reader.Key("damping").Number(delay.damping, 0.0f, 0.95f);
    // A delay section without a level gets 1.0, while a track without the section keeps
    // DelayDefinition's own defaults.
    delay.level = reader.Key("level").Number(1.0f, 0.0f, 2.0f);
    return delay;
}

int ParsePitch(const DefinitionReader& reader) {
    if (!reader.Present()) {
        // Matches InstrumentDefinition's own default, because the result overwrites hitPitch even
        // when the key is absent.
        return 60;
    }
    const std::optional<int> number = NoteGrid::NoteNumber(reader.String());
    if (!number) {
        reader.Fail("expected a note name such as \"C2\" or \"F#3\"");
    }
    return *number;
}

InstrumentDefinition ParseInstrument(const DefinitionReader& reader, const std::string& name) {
    reader.ExpectObject({"layers", "gain", "pan", "reverb", "delay", "polyphony", "pitch"});
    InstrumentDefinition instrument;
    instrument.name = name;
    const DefinitionReader layers = reader.Key("layers");
    // The upper limit is Voice's own, so a change there carries over here.
    const size_t count = layers.ArraySize(1, Voice::MaxLayers);
    for (size_t i = 0; i < count; ++i) {
        instrument.layers.push_back(ParseLayer(layers.Index(i), {}));
    }
    instrument.gain = reader.Key("gain").Number(1.0f, 0.0f, 4.0f);
    instrument.pan = reader.Key("pan").Number(0.0f, -1.0f, 1.0f);
    instrument.reverbSend = reader.Key("reverb").Number(0.0f, 0.0f, 1.0f);
    instrument.delaySend = reader.Key("delay").Number(0.0f, 0.0f, 1.0f);
    instrument.polyphony = reader.Key("polyphony").Integer(instrument.polyphony, 1, 16);
    instrument.hitPitch = ParsePitch(reader.Key("pitch"));
    return instrument;
}

// Gives items.size() when no item has the name, which callers must test before using the result as
// an index.
template <class Item> size_t IndexOf(const std::vector<Item>& items, const std::string& name) {
    const auto found =
        std::find_if(items.begin(), items.end(), [&](const Item& item) { return item.name == name; });
    return static_cast<size_t>(found - items.begin());
}

TrackPart ParsePart(const DefinitionReader& reader, const TrackDefinition& track, const std::string& name) {
    TrackPart part;
    part.instrument = IndexOf(track.instruments, name);
    if (part.instrument == track.instruments.size()) {
        reader.Fail("no instrument \"" + name + "\"");
    }
    try {
        part.line = NoteGrid::Parse(reader.String(), track.beatsPerBar);
    } catch (const std::invalid_argument& error) {
        // SoundBank::LoadFolder catches only SynthError while reading a file, so the grid's
        // invalid_argument must not get past here.
        reader.Fail(error.what());
    }
    return part;
}

PatternDefinition ParsePattern(const DefinitionReader& reader, const TrackDefinition& track,
                               const std::string& name) {
    PatternDefinition pattern;
    pattern.name = name;
    pattern.bars = 0;
    for (const std::string& key : reader.ObjectKeys()) {
        // Each other key is taken as an instrument name, so a misspelt one ends in ParsePart's "no
        // instrument" failure.
        if (key != "bars") {
            pattern.parts.push_back(ParsePart(reader.Key(key), track, key));
            pattern.bars = std::max(pattern.bars, pattern.parts.back().line.bars);
        }
    }
    // Read after the parts, because the longest part is the default length. A pattern without
    // parts defaults to one bar, which plays as a rest.
    pattern.bars = reader.Key("bars").Integer(std::max(1, pattern.bars), 1, MaxBars);
    for (const TrackPart& part : pattern.parts) {
        // Parts repeat to fill the pattern, so each must divide it: in 4 bars, parts of 1 and 2
        // fit, but a 3-bar part leaves a remainder of 1.
        if (pattern.bars % part.line.bars != 0) {
            reader.Key(track.instruments[part.instrument].name)
                .Fail(std::to_string(part.line.bars) + " bars do not fit the pattern's " +
                      std::to_string(pattern.bars) + " evenly");
        }
    }
    return pattern;
}

void ParseOrder(const DefinitionReader& reader, TrackDefinition& track) {
    const size_t count = reader.ArraySize(1, MaxOrder);
    for (size_t i = 0; i < count; ++i) {
        const std::string name = reader.Index(i).String();
        const size_t pattern = IndexOf(track.patterns, name);
        if (pattern == track.patterns.size()) {
            reader.Index(i).Fail("no pattern \"" + name + "\"");
        }
        track.order.push_back(pattern);
    }
    // The limit is on the summed length, repeats included: five entries of a 60-bar pattern make
    // 300 bars and fail, though the pattern alone is within it.
    if (track.Bars() > MaxBars) {
        reader.Fail("the song is " + std::to_string(track.Bars()) + " bars long; at most " +
                    std::to_string(MaxBars) + " are played");
    }
}

// Entries are parsed in the order ObjectKeys gives them, which becomes the index order of
// instruments and patterns.
template <class Parse> void ForEachEntry(const DefinitionReader& reader, size_t maxCount, Parse parse) {
    const std::vector<std::string> keys = reader.ObjectKeys();
    if (keys.empty() || keys.size() > maxCount) {
        reader.Fail("expected 1 to " + std::to_string(maxCount) + " entries, found " +
                    std::to_string(keys.size()));
    }
    for (const std::string& key : keys) {
        parse(reader.Key(key), key);
    }
}

} // namespace

TrackDefinition ParseTrack(const nlohmann::json& root, const std::string& file) {
    const DefinitionReader reader(root, file);
    reader.ExpectObject(
        {"tempo", "beatsPerBar", "gain", "reverb", "delay", "instruments", "patterns", "order"});
    TrackDefinition track;
    track.tempo = reader.Key("tempo").Number(40.0f, 240.0f);
    track.beatsPerBar = reader.Key("beatsPerBar").Integer(track.beatsPerBar, 1, 16);
    track.gain = reader.Key("gain").Number(1.0f, 0.0f, 4.0f);
    // A track's reverb level is the return of what the instruments send, so it defaults to full.
    track.reverb = ParseReverb(reader.Key("reverb"), 1.0f);
    track.delay = ParseDelay(reader.Key("delay"));
    ForEachEntry(reader.Key("instruments"), MaxInstruments,
                 [&](const DefinitionReader& entry, const std::string& name) {
                     // ParsePattern reads "bars" as the length, so an instrument of that name
                     // could never be given notes.
                     if (name == "bars") {
                         entry.Fail(
                             "\"bars\" is reserved for a pattern's length; name the instrument otherwise");
                     }
                     track.instruments.push_back(ParseInstrument(entry, name));
                 });
    // The track is passed on while still being built: its instruments are complete by now, which
    // ParsePart's lookup needs.
    ForEachEntry(reader.Key("patterns"), MaxPatterns,
                 [&](const DefinitionReader& entry, const std::string& name) {
                     track.patterns.push_back(ParsePattern(entry, track, name));
                 });
    ParseOrder(reader.Key("order"), track);
    return track;
}

TrackDefinition LoadTrackFile(const std::string& path) {
    return ParseTrack(DefinitionReader::ReadFile(path), path);
}

} // namespace Engine
