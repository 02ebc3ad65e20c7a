#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace Engine {
namespace {

const std::string AudioFolder = std::string(RB_ASSET_DIR) + "/audio";

// The real mixer on SDL's silent driver, so the test runs on machines without a sound card. Opened once:
// rendering every clip is the slow part.
class SdlAudioBackendTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        backend = SdlAudioBackend::Open(AudioFolder + "/clips", AudioFolder + "/music");
    }
    static void TearDownTestSuite() { backend.reset(); }

    void SetUp() override {
        if (!backend) {
            GTEST_SKIP() << "SDL's dummy audio driver did not open";
        }
    }

    static AudioVoice PlayLoop(const std::string& clip, float pitch = 1.0f) {
        return backend->Play({clip, AudioKind::Loop, pitch});
    }

    static inline std::unique_ptr<SdlAudioBackend> backend;
};

TEST_F(SdlAudioBackendTest, PlaysAndStopsEffectsAndMusic) {
    const AudioVoice loop = PlayLoop("whoosh");
    const AudioVoice music = backend->Play({"track0", AudioKind::Music});
    EXPECT_TRUE(backend->IsPlaying(loop));
    EXPECT_TRUE(backend->IsPlaying(music));

    const AudioVoice next = backend->Play({"track1", AudioKind::Music});
    EXPECT_FALSE(backend->IsPlaying(music));
    EXPECT_TRUE(backend->IsPlaying(next));
    backend->SetVolume(next, 0.5f, true);
    EXPECT_TRUE(backend->IsPlaying(next));

    backend->Stop(loop);
    backend->Stop(next);
    EXPECT_FALSE(backend->IsPlaying(loop));
    EXPECT_FALSE(backend->IsPlaying(next));
    EXPECT_EQ(backend->Play({"noSuchClip", AudioKind::OneShot}), NoVoice);
    EXPECT_EQ(backend->Play({"noSuchTrack", AudioKind::Music}), NoVoice);
}

// Pitches that round to the same hundredth share one resampled copy.
TEST_F(SdlAudioBackendTest, PitchedCopiesAreMadeOncePerHundredth) {
    const size_t before = backend->ChunkCount();
    for (float pitch : {0.9f, 0.9f, 0.902f, 0.91f}) {
        backend->Stop(PlayLoop("hit1", pitch));
    }
    EXPECT_EQ(backend->ChunkCount(), before + 2);
}

// When every channel is busy a new sound is dropped, never an old one cut off.
TEST_F(SdlAudioBackendTest, BusyMixerDropsTheNewSound) {
    std::set<AudioVoice> voices;
    for (int i = 0; i < SdlAudioBackend::ChannelCount; ++i) {
        voices.insert(PlayLoop("click"));
    }
    EXPECT_EQ(voices.size(), static_cast<size_t>(SdlAudioBackend::ChannelCount));
    EXPECT_FALSE(voices.contains(NoVoice));
    EXPECT_EQ(PlayLoop("gong"), NoVoice);
    for (AudioVoice voice : voices) {
        EXPECT_TRUE(backend->IsPlaying(voice));
        backend->Stop(voice);
    }
    const AudioVoice freed = PlayLoop("gong");
    EXPECT_NE(freed, NoVoice);
    backend->Stop(freed);
}

// The game's way: the device opens at once and its effects are rendered a piece a frame afterwards; one
// played before its turn is rendered there and then, and sounds.
TEST(SdlAudioBackendLaterTest, EffectsRenderAfterOpeningOrWhenFirstPlayed) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    const std::unique_ptr<SdlAudioBackend> later = SdlAudioBackend::Open(
        AudioFolder + "/clips", AudioFolder + "/music", SdlAudioBackend::Rendering::Later);
    if (!later) {
        GTEST_SKIP() << "SDL's dummy audio driver did not open (or another test holds it)";
    }
    EXPECT_EQ(later->ChunkCount(), 0u);
    const AudioVoice gong = later->Play({"gong", AudioKind::Loop});
    EXPECT_TRUE(later->IsPlaying(gong));
    EXPECT_EQ(later->ChunkCount(), 1u);
    int frames = 1;
    while (!later->Prepare(std::chrono::microseconds(300))) {
        ++frames;
    }
    EXPECT_GT(frames, 2);
    EXPECT_EQ(later->ChunkCount(), later->Bank().Clips().size());
    EXPECT_TRUE(later->IsPlaying(gong));
    later->Stop(gong);
}

} // namespace
} // namespace Engine
