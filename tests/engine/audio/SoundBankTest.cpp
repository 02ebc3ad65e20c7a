#include "engine/audio/SoundBank.h"
#include "engine/audio/MusicStream.h"
#include "engine/audio/SignalStats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

const std::string AudioFolder = std::string(RB_ASSET_DIR) + "/audio";

// Loaded once: rendering every clip and reading every track is the slow part of these tests.
const SoundBank& Bank() {
    static const SoundBank bank = SoundBank::Load(AudioFolder + "/clips", AudioFolder + "/music");
    return bank;
}

SignalStats Measure(const SynthClip& clip) {
    return SignalStats::Measure(clip.Samples(), clip.Channels(), clip.SampleRate());
}

TEST(SoundBank, ShipsEverySoundTheGamePlays) {
    EXPECT_TRUE(Bank().Errors().empty()) << Bank().Errors().front();
    for (const char* name : {"click", "hit1", "hit2", "hit3", "hit4", "noDamage", "explosion", "win", "fail",
                             "gong", "whoosh"}) {
        EXPECT_TRUE(Bank().Clips().count(name)) << name;
    }
    for (const char* name : {"track0", "track1", "track2", "track3"}) {
        EXPECT_TRUE(Bank().Tracks().count(name)) << name;
    }
}

// Audible, never clipped, and silent at both ends so starting or cutting a clip does not click.
TEST(SoundBank, EveryClipRendersCleanly) {
    for (const auto& [name, clip] : Bank().Clips()) {
        const SignalStats stats = Measure(clip);
        EXPECT_GT(stats.peak, 0.3f) << name;
        EXPECT_LE(stats.peak, 0.99f) << name;
        EXPECT_GT(stats.rms, 0.02f) << name;
        EXPECT_LT(stats.startLevel, 0.01f) << name;
        EXPECT_LT(stats.endLevel, 0.01f) << name;
        EXPECT_LE(clip.Seconds(), ClipDefinition::MaxDuration) << name;
    }
}

// Hits must thump, not hiss; a whoosh is air, not rumble.
TEST(SoundBank, HitsSitLowAndTheWhooshHigh) {
    for (const char* name : {"hit1", "hit2", "hit3", "hit4", "explosion"}) {
        EXPECT_GT(Measure(Bank().Clip(name)).lowShare, 0.6f) << name;
    }
    const SignalStats whoosh = Measure(Bank().Clip("whoosh"));
    EXPECT_LT(whoosh.lowShare, 0.3f);
    EXPECT_GT(whoosh.centroid, 1500.0f);
}

// Rendered a piece at a time after the first picture, or at once when played first, a clip is the very
// clip the bank renders at load.
TEST(SoundBank, ClipsRenderedLaterAreTheSameClips) {
    SoundBank later = SoundBank::Read(AudioFolder + "/clips", AudioFolder + "/music");
    EXPECT_EQ(later.PendingSeconds().size(), Bank().Clips().size());
    EXPECT_DOUBLE_EQ(later.PendingSeconds().at("gong"), Bank().Clip("gong").Seconds());
    EXPECT_TRUE(later.Finish("win"));
    EXPECT_FALSE(later.Finish("win"));
    std::vector<std::string> finished;
    int calls = 0;
    while (!later.RenderSome(3000, finished)) {
        ++calls;
    }
    EXPECT_GT(calls, 100);
    EXPECT_EQ(finished.size(), Bank().Clips().size() - 1);
    EXPECT_TRUE(later.PendingSeconds().empty());
    for (const auto& [name, clip] : Bank().Clips()) {
        EXPECT_EQ(later.Clip(name).Samples(), clip.Samples()) << name;
    }
}

TEST(SoundBank, EveryTrackRunsAMinuteAtASaneLevel) {
    constexpr int SampleRate = 44100;
    for (const auto& [name, track] : Bank().Tracks()) {
        EXPECT_GE(track.Seconds(), 60.0) << name;
        EXPECT_GE(track.tempo, 90.0f) << name;
        EXPECT_LE(track.tempo, 150.0f) << name;
        MusicStream stream(track, SampleRate);
        std::vector<float> samples(static_cast<size_t>(SampleRate) * 20 * MusicStream::Channels);
        stream.Render(samples.data(), SampleRate * 20);
        const SignalStats stats = SignalStats::Measure(samples, MusicStream::Channels, SampleRate);
        EXPECT_LE(stats.peak, 0.99f) << name;
        EXPECT_GT(stats.rms, 0.05f) << name;
        EXPECT_LT(stats.rms, 0.3f) << name;
    }
}

} // namespace
} // namespace Engine
