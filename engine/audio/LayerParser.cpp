/*
 * Reads layers, sweeps and reverbs from a DefinitionReader into plain structs, holding numbers to
 * fixed ranges on the way. ParseLayer drives the work: it states the permitted keys once for the
 * whole object, then passes a sub-reader for each section to a helper. An absent section comes
 * back as a neutral or default struct, so the playing code needs no special case for it. A number
 * read with three arguments has its fallback first; one read with two has only a range, so there
 * is no default to fall back on.
 */
#include "engine/audio/LayerParser.h"

#include <cmath>

namespace Engine {

namespace {

// Ceiling in seconds for sweep and bend times, attack and vibrato delay; decay and release may
// reach twice this, 20 seconds.
constexpr float MaxSeconds = 10.0f;
// Above zero because pitch sweeps are exponential unless told otherwise, and an exponential curve
// can neither leave nor reach 0 Hz.
constexpr float MinHertz = 1.0f;
constexpr float MaxHertz = 20000.0f;

// Each key has a fallback, so an empty object is a valid oscillator: a sine at the layer's own
// pitch (ratio 1, detune 0) with gain 1.
OscillatorDefinition ParseOscillator(const DefinitionReader& reader) {
    reader.ExpectObject({"wave", "ratio", "detune", "gain", "phase", "width"});
    OscillatorDefinition oscillator;
    oscillator.wave = reader.Key("wave").Choice<Waveform>({{"sine", Waveform::Sine},
                                                           {"triangle", Waveform::Triangle},
                                                           {"saw", Waveform::Saw},
                                                           {"square", Waveform::Square},
                                                           {"noise", Waveform::Noise}},
                                                          Waveform::Sine);
    oscillator.ratio = reader.Key("ratio").Number(1.0f, 0.01f, 32.0f);
    oscillator.detune = reader.Key("detune").Number(0.0f, -1200.0f, 1200.0f);
    oscillator.gain = reader.Key("gain").Number(1.0f, 0.0f, 4.0f);
    oscillator.phase = reader.Key("phase").Number(0.0f, 0.0f, 1.0f);
    oscillator.width = reader.Key("width").Number(0.5f, 0.05f, 0.95f);
    return oscillator;
}

// The struct's own initial values double as the fallback for each missing number, so defaults are
// changed in EnvelopeDefinition, not here.
EnvelopeDefinition ParseEnvelope(const DefinitionReader& reader) {
    EnvelopeDefinition envelope;
    if (!reader.Present()) {
        return envelope;
    }
    // The kind has to be read before the key check, because it decides which keys are permitted.
    envelope.kind = reader.Key("type").Choice<EnvelopeKind>(
        {{"adsr", EnvelopeKind::Adsr}, {"decay", EnvelopeKind::Decay}}, EnvelopeKind::Adsr);
    // A decay envelope has no `sustain` or `release` among its keys; the reads further down then
    // leave both fields at their struct defaults.
    if (envelope.kind == EnvelopeKind::Decay) {
        reader.ExpectObject({"type", "attack", "decay"});
    } else {
        reader.ExpectObject({"type", "attack", "decay", "sustain", "release"});
    }
    // Half a millisecond of attack at least: an instant start is a click.
    envelope.attack = reader.Key("attack").Number(envelope.attack, 0.0005f, MaxSeconds);
    envelope.decay = reader.Key("decay").Number(envelope.decay, 0.001f, 2.0f * MaxSeconds);
    envelope.sustain = reader.Key("sustain").Number(envelope.sustain, 0.0f, 1.0f);
    envelope.release = reader.Key("release").Number(envelope.release, 0.001f, 2.0f * MaxSeconds);
    return envelope;
}

// `cutoff` is the one key here without a fallback. Its floor of 10 Hz, like the pitch floor, keeps
// exponential sweeps away from zero.
FilterDefinition ParseFilter(const DefinitionReader& reader) {
    reader.ExpectObject({"type", "cutoff", "q", "order"});
    FilterDefinition filter;
    filter.type = reader.Key("type").Choice<FilterType>({{"lowpass", FilterType::LowPass},
                                                         {"highpass", FilterType::HighPass},
                                                         {"bandpass", FilterType::BandPass}},
                                                        FilterType::LowPass);
    filter.cutoff = ParseSweep(reader.Key("cutoff"), 10.0f, MaxHertz);
    filter.q = reader.Key("q").Number(filter.q, 0.1f, 20.0f);
    filter.order = reader.Key("order").Integer(2, 1, 2);
    // One pole can only cut one side of the spectrum, while a band needs both. The test waits
    // until type and order are both known, and since order falls back to 2, a band-pass that
    // leaves it out passes.
    if (filter.order == 1 && filter.type == FilterType::BandPass) {
        reader.Key("order").Fail("a band-pass filter needs order 2");
    }
    return filter;
}

// Semitones in the file, a ratio in the definition: a straight line in semitones is an exponential ratio.
Sweep ParseBend(const DefinitionReader& reader) {
    // A ratio of 1 leaves the pitch unchanged when LayerVoice multiplies the two.
    if (!reader.Present()) {
        return Sweep::Constant(1.0f);
    }
    reader.ExpectObject({"start", "end", "time"});
    // Twelve semitones double the pitch: 12 gives 2, -2 gives about 0.891 and the limit of -48
    // gives 1/16. The result is never zero or negative, as the exponential curve needs.
    const auto ratio = [](float semitones) { return std::exp2(semitones / 12.0f); };
    // The braces fill Sweep by position (start, end, time, curve), so reordering its float members
    // would swap values without a compile error. A missing `start` is 0 semitones, so a bend with
    // only `end` and `time` leaves from the note's own pitch.
    return {ratio(reader.Key("start").Number(0.0f, -48.0f, 48.0f)),
            ratio(reader.Key("end").Number(0.0f, -48.0f, 48.0f)), reader.Key("time").Number(0.0f, MaxSeconds),
            SweepCurve::Exponential};
}

VibratoDefinition ParseVibrato(const DefinitionReader& reader) {
    VibratoDefinition vibrato;
    if (!reader.Present()) {
        return vibrato;
    }
    reader.ExpectObject({"rate", "depth", "delay"});
    vibrato.rate = reader.Key("rate").Number(vibrato.rate, 0.0f, 20.0f);
    // No fallback, unlike rate and delay: the struct's depth of 0 means no vibrato, so a vibrato
    // section has to say how deep it is.
    vibrato.depth = reader.Key("depth").Number(0.0f, 2.0f);
    vibrato.delay = reader.Key("delay").Number(0.0f, 0.0f, MaxSeconds);
    return vibrato;
}

// Reads an array element by element, keeping its order, which for filters is also the order they
// run in. Only a list with a minimum of 0 may be absent; with a higher minimum an absent list
// still goes to ArraySize, which is given the limits.
template <class Item, class Parse>
std::vector<Item> ParseList(const DefinitionReader& reader, size_t minCount, size_t maxCount, Parse parse) {
    std::vector<Item> items;
    if (!reader.Present() && minCount == 0) {
        return items;
    }
    const size_t count = reader.ArraySize(minCount, maxCount);
    for (size_t i = 0; i < count; ++i) {
        items.push_back(parse(reader.Index(i)));
    }
    return items;
}

} // namespace

// The same limits bind a constant and both ends of a sweep. As the curve falls back to
// exponential, `min` should be above zero; the calls in this file pass 10 and 1.
Sweep ParseSweep(const DefinitionReader& reader, float min, float max) {
    if (!reader.IsObject()) {
        return Sweep::Constant(reader.Number(min, max));
    }
    reader.ExpectObject({"start", "end", "time", "curve"});
    Sweep sweep;
    sweep.start = reader.Key("start").Number(min, max);
    sweep.end = reader.Key("end").Number(min, max);
    sweep.time = reader.Key("time").Number(0.0f, MaxSeconds);
    sweep.curve = reader.Key("curve").Choice<SweepCurve>(
        {{"exp", SweepCurve::Exponential}, {"linear", SweepCurve::Linear}}, SweepCurve::Exponential);
    return sweep;
}

// `defaultLevel` counts only when a reverb section exists but names no level. With no section at
// all the struct's own level stays, so the caller's default does not switch a reverb on.
ReverbDefinition ParseReverb(const DefinitionReader& reader, float defaultLevel) {
    ReverbDefinition reverb;
    if (!reader.Present()) {
        return reverb;
    }
    reader.ExpectObject({"size", "damping", "level"});
    reverb.size = reader.Key("size").Number(reverb.size, 0.0f, 1.0f);
    reverb.damping = reader.Key("damping").Number(reverb.damping, 0.0f, 1.0f);
    reverb.level = reader.Key("level").Number(defaultLevel, 0.0f, 2.0f);
    return reverb;
}

LayerDefinition ParseLayer(const DefinitionReader& reader, const std::vector<std::string_view>& extraKeys) {
    std::vector<std::string_view> keys = {"oscillators", "envelope", "filters", "frequency",
                                          "bend",        "vibrato",  "drive",   "gain"};
    // The caller's keys join the list before the check, so that keys it reads itself are not taken
    // for unknown ones.
    keys.insert(keys.end(), extraKeys.begin(), extraKeys.end());
    reader.ExpectObject(keys);
    LayerDefinition layer;
    layer.oscillators = ParseList<OscillatorDefinition>(reader.Key("oscillators"), 1,
                                                        LayerDefinition::MaxOscillators, ParseOscillator);
    layer.envelope = ParseEnvelope(reader.Key("envelope"));
    layer.filters =
        ParseList<FilterDefinition>(reader.Key("filters"), 0, LayerDefinition::MaxFilters, ParseFilter);
    // Presence is tested here because ParseSweep would read an absent key as a number. An empty
    // optional makes LayerVoice::Start use the note's pitch.
    if (reader.Key("frequency").Present()) {
        layer.frequency = ParseSweep(reader.Key("frequency"), MinHertz, MaxHertz);
    }
    layer.bend = ParseBend(reader.Key("bend"));
    layer.vibrato = ParseVibrato(reader.Key("vibrato"));
    // The lowest drive, 1, is exactly the value at which LayerVoice skips saturation.
    layer.drive = reader.Key("drive").Number(1.0f, 1.0f, 50.0f);
    layer.gain = reader.Key("gain").Number(1.0f, 0.0f, 4.0f);
    return layer;
}

} // namespace Engine
