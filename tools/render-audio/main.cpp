// render_audio: renders the game's synthesised sounds to WAV files for listening, and measures them.
//   render_audio clip <clip.json> <out.wav> [--rate N] [--stereo]
//   render_audio track <track.json> <out.wav> [--seconds S] [--rate N] [--solo instrument]
//   render_audio check <audio folder>     (every clip and track under clips/ and music/)
#include "engine/audio/ClipParser.h"
#include "engine/audio/MusicStream.h"
#include "engine/audio/Pcm16.h"
#include "engine/audio/SignalStats.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SynthClip.h"
#include "engine/audio/SynthError.h"
#include "engine/audio/TrackParser.h"
#include "tools/render-audio/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Engine::SignalStats;

// One set of options serves all three commands, though each reads only some of them: `channels`
// matters to clips alone, `seconds` and `solo` to a single track alone.
struct Options {
    int sampleRate = 44100;
    int channels = 1;
    // Negative means not given. A parsed value is clamped to at least 0.1, so it can never be
    // mistaken for this.
    double seconds = -1.0;
    // Only this instrument of a track is heard, to balance a mix by its numbers.
    std::string solo;
};

// Seam figures of a track played three times through: the second and third passes must match
// (the loop is periodic once the first pass's silent start is behind), and the step across the join
// must be no larger than the music's own sample-to-sample steps.
struct SeamStats {
    float periodError = 0.0f;
    float joinStep = 0.0f;
    float largestStep = 0.0f;
};

// The level is 20 * log10(rms), so an rms of 0.5 prints as -6.0 dBFS. The floor of 1e-9 keeps
// digital silence away from log10(0) and prints it as -180.0.
void PrintStats(const std::string& name, const SignalStats& stats, double seconds) {
    std::printf("%-12s %6.2fs peak %.3f rms %.3f (%5.1f dBFS) start %.4f end %.4f  <1k %3.0f%%  >4k %3.0f%%  "
                "centroid %5.0f Hz\n",
                name.c_str(), seconds, stats.peak, stats.rms, 20.0 * std::log10(std::max(stats.rms, 1e-9f)),
                stats.startLevel, stats.endLevel, 100.0f * stats.lowShare, 100.0f * stats.highShare,
                stats.centroid);
}

// Renders the next `frames` frames and moves the stream on by that much, so successive calls on
// one stream give successive stretches of the music. A frame holds one sample per channel, which
// is why the buffer is `frames` times the channel count. The count must fit an int.
std::vector<float> RenderTrack(Engine::MusicStream& stream, int64_t frames) {
    std::vector<float> samples(static_cast<size_t>(frames) * Engine::MusicStream::Channels);
    stream.Render(samples.data(), static_cast<int>(frames));
    return samples;
}

std::vector<int16_t> ToPcm(const std::vector<float>& samples) {
    std::vector<int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), Engine::ToPcm16);
    return pcm;
}

// Renders three loops in a row from one stream of its own, then compares the last two sample by
// sample and measures the step from the end of the second into the start of the third. The
// indexing by two assumes interleaved stereo and a loop of at least one frame.
SeamStats MeasureSeam(const Engine::TrackDefinition& track, int sampleRate) {
    Engine::MusicStream stream(track, sampleRate);
    const int64_t loop = stream.LoopFrames();
    // The samples are dropped; the call is needed to carry the stream past its first pass. Without
    // it the silent start would count as a period error.
    RenderTrack(stream, loop);
    const std::vector<float> second = RenderTrack(stream, loop);
    const std::vector<float> third = RenderTrack(stream, loop);
    SeamStats seam;
    for (size_t i = 0; i < second.size(); ++i) {
        seam.periodError = std::max(seam.periodError, std::fabs(second[i] - third[i]));
        // Two places back is the same channel in the frame before. Comparing neighbours would
        // measure left against right. The first frame has no predecessor within this pass, so it
        // is skipped.
        if (i >= 2) {
            seam.largestStep = std::max(seam.largestStep, std::fabs(second[i] - second[i - 2]));
        }
    }
    // The join is measured per channel: with 8 samples in a pass, samples 6 and 7 of the second
    // are compared with samples 0 and 1 of the third.
    for (size_t channel = 0; channel < 2; ++channel) {
        seam.joinStep =
            std::max(seam.joinStep, std::fabs(third[channel] - second[second.size() - 2 + channel]));
    }
    return seam;
}

// Measures every sound the bank loaded and returns true only if all meet the limits and loading
// gave no errors. `good` can only go from true to false, and nothing returns early, so one run
// reports the figures of every sound even after a failure.
bool Check(const std::string& folder, const Options& options) {
    const Engine::SoundBank bank =
        Engine::SoundBank::Load(folder + "/clips", folder + "/music", options.sampleRate);
    bool good = bank.Errors().empty();
    for (const std::string& error : bank.Errors()) {
        std::printf("ERROR %s\n", error.c_str());
    }
    for (const auto& [name, clip] : bank.Clips()) {
        const SignalStats stats = SignalStats::Measure(clip.Samples(), clip.Channels(), clip.SampleRate());
        PrintStats(name, stats, clip.Seconds());
        // Besides leaving headroom at the peak, a clip has to begin and end below 0.01, since a
        // jump at either edge is heard as a click.
        good = good && stats.peak <= 0.99f && stats.startLevel < 0.01f && stats.endLevel < 0.01f;
    }
    for (const auto& [name, track] : bank.Tracks()) {
        Engine::MusicStream stream(track, options.sampleRate);
        // This stream covers the first pass from the start; MeasureSeam builds another, so its
        // count of passes does not depend on what was rendered here.
        const std::vector<float> samples = RenderTrack(stream, stream.LoopFrames());
        const SignalStats stats =
            SignalStats::Measure(samples, Engine::MusicStream::Channels, options.sampleRate);
        PrintStats(name, stats, track.Seconds());
        const SeamStats seam = MeasureSeam(track, options.sampleRate);
        std::printf("%-12s seam: period error %.6f, step across the join %.4f, largest step %.4f\n",
                    name.c_str(), seam.periodError, seam.joinStep, seam.largestStep);
        // A track must last at least a minute and repeat to within 0.001. The join is judged
        // against the music itself: a step of 0.05 passes if the largest step inside the loop is
        // 0.05 or more.
        good = good && stats.peak <= 0.99f && track.Seconds() >= 60.0 && seam.periodError < 1e-3f &&
               seam.joinStep <= seam.largestStep;
    }
    std::printf(good ? "all sounds pass\n" : "SOME SOUNDS FAIL\n");
    return good;
}

bool RenderClip(const std::string& input, const std::string& output, const Options& options) {
    const Engine::SynthClip clip =
        Engine::SynthClip::Render(Engine::LoadClipFile(input), options.sampleRate, options.channels);
    PrintStats(input, SignalStats::Measure(clip.Samples(), clip.Channels(), clip.SampleRate()),
               clip.Seconds());
    return Tools::WavWriter::Write(output, clip.ToInt16(), clip.Channels(), clip.SampleRate());
}

// Edits its own loaded copy of the track, so soloing leaves the file on disk alone. The output
// always has the stream's channel count, whatever `--stereo` says.
bool RenderTrackFile(const std::string& input, const std::string& output, const Options& options) {
    Engine::TrackDefinition track = Engine::LoadTrackFile(input);
    for (Engine::InstrumentDefinition& instrument : track.instruments) {
        // The other instruments stay in the track with zero gain instead of being removed. A solo
        // name that matches none of them sets every gain to zero.
        if (!options.solo.empty() && instrument.name != options.solo) {
            instrument.gain = 0.0f;
        }
    }
    Engine::MusicStream stream(track, options.sampleRate);
    // By default one pass and a little more, so the join back to the start can be heard.
    const double seconds = options.seconds > 0.0 ? options.seconds : track.Seconds() + 4.0;
    // Rounded rather than truncated, so a product that lands just below a whole number does not
    // lose its last frame.
    const std::vector<float> samples = RenderTrack(stream, std::llround(seconds * options.sampleRate));
    PrintStats(input, SignalStats::Measure(samples, Engine::MusicStream::Channels, options.sampleRate),
               seconds);
    return Tools::WavWriter::Write(output, ToPcm(samples), Engine::MusicStream::Channels, options.sampleRate);
}

// `first` is the index after the command's own paths: 3 for check, 4 for clip and track. An option
// that takes a value must have a word after it; a trailing `--rate` falls through to the last
// branch and is reported as unknown. That branch ends the process, so callers only ever see a
// complete set of options.
Options ParseOptions(int argc, char** argv, int first) {
    Options options;
    for (int i = first; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--stereo") {
            options.channels = 2;
        } else if (argument == "--rate" && i + 1 < argc) {
            // `++i` consumes the value so the loop does not read it as an option. atoi gives 0 for
            // a word that is not a number, and the clamp turns that into 8000.
            options.sampleRate = std::clamp(std::atoi(argv[++i]), 8000, 192000);
        } else if (argument == "--solo" && i + 1 < argc) {
            options.solo = argv[++i];
        } else if (argument == "--seconds" && i + 1 < argc) {
            options.seconds = std::clamp(std::atof(argv[++i]), 0.1, 1200.0);
        } else {
            std::fprintf(stderr, "unknown option %s\n", argument.c_str());
            std::exit(2);
        }
    }
    return options;
}

// Returns the exit code for a wrong command line, the same 2 as an unknown option, so main can
// return it directly. Failed checks, loads and writes give 1.
int Usage() {
    std::fprintf(stderr, "usage: render_audio clip <clip.json> <out.wav> [--rate N] [--stereo]\n"
                         "       render_audio track <track.json> <out.wav> [--seconds S] [--rate N] "
                         "[--solo instrument]\n"
                         "       render_audio check <audio folder> [--rate N]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        return Usage();
    }
    const std::string command = argv[1];
    try {
        // Handled before the argument count is tested again, because check takes one path where
        // the other commands need two.
        if (command == "check") {
            return Check(argv[2], ParseOptions(argc, argv, 3)) ? 0 : 1;
        }
        if (argc < 4 || (command != "clip" && command != "track")) {
            return Usage();
        }
        // Parsed before any rendering, so a mistyped option ends the run before the output file is
        // opened and truncated.
        const Options options = ParseOptions(argc, argv, 4);
        const bool written = command == "clip" ? RenderClip(argv[2], argv[3], options)
                                               : RenderTrackFile(argv[2], argv[3], options);
        if (!written) {
            std::fprintf(stderr, "cannot write %s\n", argv[3]);
        }
        return written ? 0 : 1;
    } catch (const Engine::SynthError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
