/*
 * Renders a short track defined in JSON and checks the samples of the looping music stream. The
 * text is parsed into a TrackDefinition, from which each test builds its own streams. A stream
 * remembers its position between Render calls, so comparisons need a fresh stream or a Restart.
 * The tests cover repeatability, independence from block size, the join between passes, and
 * silence for an empty track.
 */
#include "engine/audio/MusicStream.h"
#include "engine/audio/DefinitionReader.h"
#include "engine/audio/Pcm16.h"
#include "engine/audio/TrackParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {
namespace {

constexpr int SampleRate = 22050;

// Four bars whose last chord, reverb and echo ring well past the loop's end, and noisy drums, so the
// tests see tails wrapping into the next pass and seeded noise repeating.
const char* const ShortTrack = R"({
    "tempo": 150,
    "reverb": { "size": 0.8, "level": 1 },
    "delay": { "beats": 0.75, "feedback": 0.4, "level": 0.6 },
    "instruments": {
        "pad": { "layers": [{ "oscillators": [{ "wave": "saw", "detune": -8 }, { "wave": "saw", "detune": 8 }],
                              "filters": [{ "type": "lowpass", "cutoff": { "start": 3000, "end": 600, "time": 1 } }],
                              "envelope": { "attack": 0.05, "decay": 0.5, "sustain": 0.7, "release": 1.5 } }],
                 "gain": 0.2, "reverb": 0.5, "delay": 0.4, "polyphony": 8 },
        "hat": { "layers": [{ "oscillators": [{ "wave": "noise" }],
                              "filters": [{ "type": "highpass", "cutoff": 6000 }],
                              "envelope": { "type": "decay", "attack": 0.001, "decay": 0.05 } }], "gain": 0.3 },
        "kick": { "layers": [{ "oscillators": [{ "wave": "sine" }],
                               "frequency": { "start": 150, "end": 45, "time": 0.05 },
                               "envelope": { "type": "decay", "decay": 0.3 } }], "gain": 0.6 }
    },
    "patterns": {
        "A": { "pad": "C3+E3+G3 | A2+C3+E3 | F2+A2+C3 - - G2+B2+D3 | - - - -",
               "hat": "x o x o x o x o", "kick": "X . x ." }
    },
    "order": ["A"]
})";

TrackDefinition LoadShortTrack() {
    return ParseTrack(DefinitionReader::ParseText(ShortTrack, "short.json"), "short.json");
}

// Frames count moments in time; the buffer holds one float per channel for each, interleaved. The
// stream moves on by that many frames.
std::vector<float> Render(MusicStream& stream, int64_t frames) {
    std::vector<float> samples(static_cast<size_t>(frames) * MusicStream::Channels);
    stream.Render(samples.data(), static_cast<int>(frames));
    return samples;
}

// The count is in samples over all channels, not in frames.
float LargestDifference(const float* a, const float* b, size_t count) {
    float largest = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        largest = std::max(largest, std::fabs(a[i] - b[i]));
    }
    return largest;
}

TEST(MusicStream, SameTrackGivesTheSameSamplesEveryTime) {
    const TrackDefinition track = LoadShortTrack();
    MusicStream first(track, SampleRate);
    MusicStream second(track, SampleRate);
    const std::vector<float> reference = Render(first, first.LoopFrames());
    EXPECT_EQ(Render(second, second.LoopFrames()), reference);
    // By now the stream carries tails and advanced noise from a whole pass; Restart must clear
    // both for the samples to match exactly.
    first.Restart();
    EXPECT_EQ(Render(first, first.LoopFrames()), reference);
}

TEST(MusicStream, BlockSizesDoNotChangeTheSamples) {
    const TrackDefinition track = LoadShortTrack();
    MusicStream whole(track, SampleRate);
    // One second beyond the loop makes the blocks cross the join as well.
    const int64_t frames = whole.LoopFrames() + SampleRate;
    const std::vector<float> reference = Render(whole, frames);

    MusicStream blocked(track, SampleRate);
    std::vector<float> pieces(reference.size());
    // The sizes include one frame and the neighbours of 256, where an error at a block boundary
    // would show.
    const int sizes[] = {1, 7, 64, 255, 256, 257, 1000, 4096};
    for (int64_t at = 0, turn = 0; at < frames; ++turn) {
        // The minimum trims the last block: 27 rounds of 5936 frames leave 2898 of 163170, so the
        // 4096 block shrinks to 1058.
        const int count = static_cast<int>(std::min<int64_t>(sizes[turn % std::size(sizes)], frames - at));
        blocked.Render(pieces.data() + at * MusicStream::Channels, count);
        at += count;
    }
    EXPECT_EQ(pieces, reference);

    MusicStream pcm(track, SampleRate);
    std::vector<int16_t> pcmSamples(reference.size());
    pcm.Render(pcmSamples.data(), static_cast<int>(frames));
    // The odd step makes the checked indices alternate between even and odd, so the spot checks do
    // not stick to one channel.
    for (size_t i = 0; i < reference.size(); i += 997) {
        EXPECT_EQ(pcmSamples[i], ToPcm16(reference[i])) << i;
    }
}

// Looping the stream is seamless: once the silent start of the first pass is behind, every pass is the
// same and the step across the join is an ordinary step of the music.
TEST(MusicStream, LoopRepeatsSeamlessly) {
    MusicStream stream(LoadShortTrack(), SampleRate);
    const int64_t loop = stream.LoopFrames();
    // Four bars of four beats at 150 beats a minute last 6.4 s, which is 141120 frames.
    ASSERT_EQ(loop, std::llround(4 * 4 * 60.0 / 150.0 * SampleRate));
    const size_t pass = static_cast<size_t>(loop) * MusicStream::Channels;
    // The first pass starts without earlier tails, so only the second and third are compared.
    const std::vector<float> samples = Render(stream, 3 * loop);
    const float* second = samples.data() + pass;
    const float* third = second + pass;

    EXPECT_LT(LargestDifference(second, third, pass), 1e-3f);
    float largestStep = 0.0f;
    // Starting at the second frame lets each sample be compared with the same channel one frame
    // earlier.
    for (size_t i = MusicStream::Channels; i < pass; ++i) {
        largestStep = std::max(largestStep, std::fabs(second[i] - second[i - MusicStream::Channels]));
    }
    for (size_t channel = 0; channel < MusicStream::Channels; ++channel) {
        // This is the step from the last frame of the second pass to the first frame of the third.
        EXPECT_LE(std::fabs(third[channel] - second[pass - MusicStream::Channels + channel]), largestStep);
    }
}

// The chord held over the end still sounds at the start of the next pass, even without the room.
TEST(MusicStream, TailsOfTheLastBarWrapToTheStart) {
    // The last chord starts on beat 11 and is held to beat 16, the loop's end, so its 1.5 s
    // release falls into the next pass.
    TrackDefinition dry = LoadShortTrack();
    dry.reverb.level = 0.0f;
    dry.delay.level = 0.0f;
    MusicStream stream(dry, SampleRate);
    const size_t pass = static_cast<size_t>(stream.LoopFrames()) * MusicStream::Channels;
    const std::vector<float> samples = Render(stream, 2 * stream.LoopFrames());
    // A twentieth of a second, 1102 frames.
    const size_t opening = static_cast<size_t>(SampleRate / 20) * MusicStream::Channels;
    // The first opening has no tail before it and the second has, so the difference is the wrapped
    // release.
    EXPECT_GT(LargestDifference(samples.data(), samples.data() + pass, opening), 0.05f);
}

TEST(MusicStream, EmptyTrackStreamsSilence) {
    MusicStream stream(TrackDefinition{}, SampleRate);
    // Filled with ones, so the test fails if Render leaves the buffer untouched instead of writing
    // zeros.
    std::vector<float> samples(512, 1.0f);
    stream.Render(samples.data(), 256);
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](float sample) { return sample == 0.0f; }));
}

} // namespace
} // namespace Engine
