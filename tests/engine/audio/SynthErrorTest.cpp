/*
 * Feeds broken and absurd JSON sound definitions to the parsers and checks what comes back. A
 * table of texts goes through DefinitionReader::ParseText and then ParseClip or ParseTrack, and
 * each must throw a SynthError that opens with the file name and the JSON path. The other tests
 * cover the lenient side: out-of-range numbers are pulled into range, and loading a SoundBank over
 * a bad file carries on, lists the error and answers with silence.
 */
#include "engine/audio/SynthError.h"
#include "engine/audio/ClipParser.h"
#include "engine/audio/DefinitionReader.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/TrackParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

namespace Engine {
namespace {

// `track` picks the parser. `expected` is only the start of the message, so a row may stop in
// mid-sentence, as the one ending in "oscillators needs" does.
struct MalformedCase {
    const char* what;
    bool track;
    std::string text;
    std::string expected;
};

const std::string Tone = R"({ "oscillators": [{ "wave": "sine" }], "frequency": 200 })";

// Wraps one layer in an otherwise valid clip, so only the layer can fail and its path begins with
// /layers/0.
std::string Clip(const std::string& layer) {
    return R"({ "duration": 0.2, "layers": [)" + layer + "] }";
}

// The instrument "kick" is valid, so a part under that name resolves and one under "kik" does not.
// The default order plays "A", which the patterns passed in have to define.
std::string Track(const std::string& patterns, const std::string& order = R"(["A"])") {
    return R"({ "tempo": 120, "instruments": { "kick": { "layers": [)" + Tone + R"(] } },
               "patterns": )" +
           patterns + R"(, "order": )" + order + " }";
}

const MalformedCase MalformedCases[] = {
    {"not JSON", false, "{ \"duration\": ", "test.json: /duration: not valid JSON"},
    {"number beyond a double", false, "{ \"duration\": 1e400 }", "test.json: /duration: number out of range"},
    {"root not an object", false, "[1, 2]", "test.json: /: expected an object"},
    {"missing layers", false, R"({ "duration": 0.2 })", "test.json: /layers: missing; expected an array"},
    {"number of the wrong type", false,
     Clip(R"({ "oscillators": [{ "wave": "sine" }], "frequency": 90, "envelope": { "attack": "fast" } })"),
     "test.json: /layers/0/envelope/attack: expected a number"},
    {"misspelt key", false,
     Clip(R"({ "oscillators": [{ "wave": "sine" }], "frequency": 90, "envelope": { "atack": 0.1 } })"),
     "test.json: /layers/0/envelope/atack: unknown key \"atack\""},
    {"unknown waveform", false, Clip(R"({ "oscillators": [{ "wave": "sawtooth" }], "frequency": 90 })"),
     "test.json: /layers/0/oscillators/0/wave: unknown value \"sawtooth\""},
    {"no oscillators", false, Clip(R"({ "oscillators": [], "frequency": 90 })"),
     "test.json: /layers/0/oscillators: expected 1 to 8 entries, found 0"},
    {"sweep without a time", false,
     Clip(R"({ "oscillators": [{ "wave": "sine" }], "frequency": { "start": 200, "end": 50 } })"),
     "test.json: /layers/0/frequency/time: missing; expected a number"},
    {"pitched layer without a pitch", false, Clip(R"({ "oscillators": [{ "wave": "square" }] })"),
     "test.json: /layers/0: a layer with pitched oscillators needs"},
    {"unreadable note", false, Clip(R"({ "oscillators": [{ "wave": "sine" }], "notes": "C4 H4" })"),
     "test.json: /layers/0/notes: bar 1, step 2: cannot read \"H4\""},
    {"band-pass of order 1", false,
     Clip(
         R"({ "oscillators": [{ "wave": "noise" }], "filters": [{ "type": "bandpass", "cutoff": 900, "order": 1 }] })"),
     "test.json: /layers/0/filters/0/order: a band-pass filter needs order 2"},
    {"part for a missing instrument", true, Track(R"({ "A": { "kik": "x x x x" } })"),
     "test.json: /patterns/A/kik: no instrument \"kik\""},
    {"hold without a note", true, Track(R"({ "A": { "kick": "- x x x" } })"),
     "test.json: /patterns/A/kick: bar 1, step 1: \"-\" has no note to hold"},
    {"part that does not fit its pattern", true, Track(R"({ "A": { "bars": 4, "kick": "x | x | x" } })"),
     "test.json: /patterns/A/kick: 3 bars do not fit the pattern's 4 evenly"},
    {"order naming a missing pattern", true, Track(R"({ "A": { "kick": "x" } })", R"(["A", "B"])"),
     "test.json: /order/1: no pattern \"B\""},
    {"missing tempo", true, R"({ "instruments": {}, "patterns": {}, "order": [] })",
     "test.json: /tempo: missing; expected a number"},
};

TEST(SynthDefinitionErrors, NameTheFileAndTheJsonPath) {
    for (const MalformedCase& malformed : MalformedCases) {
        try {
            const nlohmann::json root = DefinitionReader::ParseText(malformed.text, "test.json");
            if (malformed.track) {
                ParseTrack(root, "test.json");
            } else {
                ParseClip(root, "test.json");
            }
            // Reached only when neither call threw. The failure is not fatal, so the remaining
            // rows still run.
            ADD_FAILURE() << malformed.what << ": accepted";
        } catch (const SynthError& error) {
            // Searching backwards from position 0 can match only at the very start, which makes
            // this a starts-with test.
            EXPECT_EQ(std::string(error.what()).rfind(malformed.expected, 0), 0u)
                << malformed.what << ": " << error.what();
        }
    }
}

TEST(SynthDefinitionErrors, AbsurdValuesAreClampedNotRefused) {
    const std::string text = R"({ "duration": 1e6, "layers": [{ "oscillators": [{ "wave": "sine" }],
                                   "frequency": 1e9, "envelope": { "decay": -5 } }] })";
    const ClipDefinition clip = ParseClip(DefinitionReader::ParseText(text, "test.json"), "test.json");
    EXPECT_LE(clip.duration, ClipDefinition::MaxDuration);
    EXPECT_LE(clip.layers[0].sound.frequency->start, 20000.0f);
    EXPECT_GT(clip.layers[0].sound.envelope.decay, 0.0f);
    // Rendering has to respect the clamped length too; the millisecond of slack means it need not
    // match the limit to the last sample.
    EXPECT_LE(SynthClip::Render(clip).Seconds(), ClipDefinition::MaxDuration + 0.001);
}

// A broken file costs its own sound only: it plays silence and the error names it.
TEST(SynthDefinitionErrors, BrokenFileFallsBackToSilence) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "rb-synth-error-test";
    std::filesystem::create_directories(folder);
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // bank reads it.
    std::ofstream(folder / "good.json") << Clip(Tone);
    std::ofstream(folder / "broken.json")
        << Clip(R"({ "oscillators": [{ "wave": "sine" }], "gain": "loud" })");

    const SoundBank bank = SoundBank::Load(folder.string(), (folder / "no-such-folder").string());
    // Deleted before the first assertion, so a failed ASSERT_EQ leaves no folder behind and the
    // checks below work from memory.
    std::filesystem::remove_all(folder);

    // One error for the broken clip and one for the absent music folder, in that order. It must be
    // fatal because both entries are indexed next.
    ASSERT_EQ(bank.Errors().size(), 2u);
    EXPECT_NE(bank.Errors()[0].find("broken.json: /layers/0/gain: expected a number"), std::string::npos)
        << bank.Errors()[0];
    EXPECT_NE(bank.Errors()[1].find("no-such-folder"), std::string::npos) << bank.Errors()[1];
    const auto peak = [](const SynthClip& clip) {
        float loudest = 0.0f;
        for (const float sample : clip.Samples()) {
            loudest = std::max(loudest, std::fabs(sample));
        }
        return loudest;
    };
    EXPECT_GT(peak(bank.Clip("good")), 0.1f);
    EXPECT_EQ(peak(bank.Clip("broken")), 0.0f);
    // Silence here means frames that are all zero, not an empty clip.
    EXPECT_GT(bank.Clip("broken").Frames(), 0u);
    // A name that was in no folder gets the same treatment: a silent clip, or a track with no
    // bars.
    EXPECT_EQ(peak(bank.Clip("missing")), 0.0f);
    EXPECT_EQ(bank.Track("missing").Bars(), 0);
}

} // namespace
} // namespace Engine
