/*
 * Turns the JSON of one sound effect into a ClipDefinition. ParseClip reads the clip-wide values,
 * then each layer through ParseClipLayer, which leaves the tone itself to the layer parser and
 * checks at the end that a pitch can be found. Values come through DefinitionReader, so numbers
 * out of range are clamped, while a wrong type or a missing required value ends the parse with a
 * SynthError.
 */
#include "engine/audio/ClipParser.h"

#include "engine/audio/DefinitionReader.h"
#include "engine/audio/LayerParser.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

namespace {

constexpr size_t MaxLayers = 32;

// One oscillator that is not noise makes the layer tonal; a layer of noise alone, or without
// oscillators, is not.
bool IsTonal(const LayerDefinition& sound) {
    return std::any_of(
        sound.oscillators.begin(), sound.oscillators.end(),
        [](const OscillatorDefinition& oscillator) { return oscillator.wave != Waveform::Noise; });
}

NoteLine ParseNotes(const DefinitionReader& reader, int beatsPerBar) {
    try {
        return NoteGrid::Parse(reader.String(), beatsPerBar);
    } catch (const std::invalid_argument& error) {
        // Reports the grid's complaint as a SynthError carrying the path of the notes. Fail does
        // not return, so no value is needed after it.
        reader.Fail(error.what());
    }
}

// Pitched oscillators need a pitch from somewhere: the layer's frequency or its notes.
void CheckPitch(const DefinitionReader& reader, const ClipLayer& layer) {
    if (layer.sound.frequency || !IsTonal(layer.sound)) {
        return;
    }
    if (!layer.notes) {
        reader.Fail("a layer with pitched oscillators needs a \"frequency\" or \"notes\"");
    }
    for (const GridNote& note : layer.notes->notes) {
        // A note without pitches can sound only at the layer's frequency, so a single one among
        // pitched notes is enough to refuse the layer.
        if (note.pitches.empty()) {
            reader.Key("notes").Fail("drum hits (x, X, o) need the layer's \"frequency\"");
        }
    }
}

ClipLayer ParseClipLayer(const DefinitionReader& reader, const ClipDefinition& clip) {
    ClipLayer layer;
    layer.sound = ParseLayer(reader, {"start", "length", "notes", "pan"});
    layer.start = reader.Key("start").Number(0.0f, 0.0f, ClipDefinition::MaxDuration);
    if (reader.Key("length").Present()) {
        // Absent and zero differ: without the key the length stays unset, while a given 0 is
        // raised to 0.001 seconds.
        layer.length = reader.Key("length").Number(0.001f, ClipDefinition::MaxDuration);
    }
    if (reader.Key("notes").Present()) {
        layer.notes = ParseNotes(reader.Key("notes"), clip.beatsPerBar);
    }
    layer.pan = reader.Key("pan").Number(0.0f, -1.0f, 1.0f);
    // Has to follow the reading of the notes, because they can stand in for a frequency.
    CheckPitch(reader, layer);
    return layer;
}

} // namespace

ClipDefinition ParseClip(const nlohmann::json& root, const std::string& file) {
    const DefinitionReader reader(root, file);
    reader.ExpectObject({"duration", "tempo", "beatsPerBar", "gain", "drive", "peak", "reverb", "layers"});
    ClipDefinition clip;
    clip.duration = reader.Key("duration").Number(0.01f, ClipDefinition::MaxDuration);
    clip.tempo = reader.Key("tempo").Number(clip.tempo, 20.0f, 400.0f);
    // Read before the layers, since ParseClipLayer passes it on to the note grid.
    clip.beatsPerBar = reader.Key("beatsPerBar").Integer(clip.beatsPerBar, 1, 16);
    clip.gain = reader.Key("gain").Number(1.0f, 0.0f, 4.0f);
    clip.drive = reader.Key("drive").Number(1.0f, 1.0f, 50.0f);
    if (reader.Key("peak").Present()) {
        clip.peak = reader.Key("peak").Number(0.01f, 0.98f);
    }
    // A clip's reverb level is its wet mix, so a reverb given without one is a light room.
    clip.reverb = ParseReverb(reader.Key("reverb"), 0.2f);
    const DefinitionReader layers = reader.Key("layers");
    // Unlike a number out of range, a layer count outside 1 to 32 is refused, not clamped.
    const size_t count = layers.ArraySize(1, MaxLayers);
    for (size_t i = 0; i < count; ++i) {
        clip.layers.push_back(ParseClipLayer(layers.Index(i), clip));
    }
    return clip;
}

ClipDefinition LoadClipFile(const std::string& path) {
    return ParseClip(DefinitionReader::ReadFile(path), path);
}

} // namespace Engine
