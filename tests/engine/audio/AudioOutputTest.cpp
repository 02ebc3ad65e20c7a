/*
 * Checks which sounds the audio components start, change and end, as seen by a recording backend.
 * Each test builds its speakers from JSON through Make, drives them, and compares the recorder's
 * current voices with expected ones by way of Playing(). The recorder also keeps every start,
 * including those that found no free voice. The backend is shared by all sources, so SetUp resets
 * it before each test.
 */
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MusicSource.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/SceneObject.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

struct Heard {
    std::string clip;
    AudioKind kind;
    float volume;
    bool muted;

    // Volumes are compared exactly, which works because the tests use values such as 0.5 and 0.25
    // that a float holds without rounding.
    bool operator==(const Heard&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Heard& heard) {
    return out << heard.clip << " " << AudioKindName(heard.kind) << " " << heard.volume
               << (heard.muted ? " muted" : "");
}

// Outputs in a real scene, heard through the recorder that stands in for the device.
class AudioOutputTest : public TestSupport::RuntimeFixture {
protected:
    // The reset comes after the base fixture has set up, so the test starts on a fresh backend.
    void SetUp() override {
        RuntimeFixture::SetUp();
        Audio::Reset();
    }

    template <class Output> Output* Make(nlohmann::json component) {
        component["type"] = ComponentRegistry::Global().TypeOf<Output>().Name();
        // The counter keeps names distinct: tests hold several speakers at once, and FindObject
        // must return the one just loaded.
        const std::string name = "Speaker" + std::to_string(++speakers_);
        Load({{"objects", {{{"name", name}, {"components", {component}}}}}});
        return GetScene().FindObject(name)->GetComponent<Output>();
    }

    static std::vector<Heard> Playing() {
        std::vector<Heard> heard;
        for (const AudioPlay& play : Audio::Recorder()->Playing()) {
            heard.push_back({play.clip, play.kind, play.volume, play.muted});
        }
        return heard;
    }

private:
    int speakers_ = 0;
};

TEST_F(AudioOutputTest, OneShotOverlapsTheMainClipAndPlayRestartsOnlyTheMainClip) {
    AudioSource* source = Make<AudioSource>({{"clip", "gong"}});
    source->Play();
    source->PlayOneShot("click");
    EXPECT_EQ(Playing(), (std::vector<Heard>{{"gong", AudioKind::Main, 1, false},
                                             {"click", AudioKind::OneShot, 1, false}}));
    EXPECT_TRUE(source->IsPlaying());

    // The restarted gong is a new voice, so it now stands behind the click, which plays on
    // untouched.
    source->Play();
    EXPECT_EQ(Playing(), (std::vector<Heard>{{"click", AudioKind::OneShot, 1, false},
                                             {"gong", AudioKind::Main, 1, false}}));
    EXPECT_EQ(Audio::Recorder()->PlayedNames(), (std::vector<std::string>{"gong", "click", "gong"}));

    // Stop ends the one-shot as well as the main clip.
    source->Stop();
    EXPECT_TRUE(Playing().empty());
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioOutputTest, VolumeAndMuteReachEverySoundAlreadyPlaying) {
    AudioSource* source =
        Make<AudioSource>({{"clip", "whoosh"}, {"loop", true}, {"volume", 0.5}, {"playOnCreate", true}});
    source->PlayOneShot("gong");
    EXPECT_EQ(Playing(), (std::vector<Heard>{{"whoosh", AudioKind::Loop, 0.5f, false},
                                             {"gong", AudioKind::OneShot, 0.5f, false}}));
    source->SetMute(true);
    source->SetVolume(0.25f);
    EXPECT_EQ(Playing(), (std::vector<Heard>{{"whoosh", AudioKind::Loop, 0.25f, true},
                                             {"gong", AudioKind::OneShot, 0.25f, true}}));
    // A sound started after the changes takes the current volume and mute too.
    source->PlayOneShot("click");
    EXPECT_EQ(Playing().back(), (Heard{"click", AudioKind::OneShot, 0.25f, true}));
}

TEST_F(AudioOutputTest, ALoopPlaysUntilItsObjectIsRemoved) {
    AudioSource* source = Make<AudioSource>({{"clip", "click"}, {"loop", true}, {"pitch", 0.5}});
    source->Play();
    RunFrames(100);
    ASSERT_EQ(Playing().size(), 1u);
    EXPECT_EQ(Audio::Recorder()->Played().front().pitch, 0.5f);
    // One frame runs before the check, so the loop has to be gone by the next frame, not at the
    // very call.
    GetScene().Remove(&source->Object());
    RunFrames(1);
    EXPECT_TRUE(Playing().empty());
}

TEST_F(AudioOutputTest, OneTrackOfMusicAtATime) {
    MusicSource* first = Make<MusicSource>({{"clip", "track1"}, {"playOnCreate", true}});
    MusicSource* second = Make<MusicSource>({{"clip", "track2"}});
    // The two sources are separate components, so starting one has to end the music of the other.
    second->Play();
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_EQ(Playing(), (std::vector<Heard>{{"track2", AudioKind::Music, 1, false}}));
}

// The run report lists the effects by name, in order; music is not an effect.
TEST_F(AudioOutputTest, EffectsGoIntoTheRunReport) {
    // The music starts first, so if it counted as an effect it would head the list below.
    Make<MusicSource>({{"clip", "track0"}, {"playOnCreate", true}});
    AudioSource* source = Make<AudioSource>({{"clip", "explosion"}});
    source->PlayOneShot("hit2");
    source->Play();
    // Braces around two plain strings make a JSON array, not an object, so the order counts.
    EXPECT_EQ(runtime->GetReport().Sections()["sounds"], (nlohmann::json{"hit2", "explosion"}));
}

// A crowd of hits starts more sounds than can play at once: the rest are dropped, as on the device, yet
// still go into the report, and music still finds its way in.
TEST_F(AudioOutputTest, SoundsBeyondTheRoomAreDroppedButStillRecorded) {
    AudioSource* source = Make<AudioSource>({{"clip", "gong"}});
    // Eight more than can sound together, so exactly eight one-shots are dropped.
    const size_t crowd = AudioBackend::MostVoices + 8;
    for (size_t i = 0; i < crowd; ++i) {
        source->PlayOneShot("click");
    }
    EXPECT_EQ(Playing().size(), AudioBackend::MostVoices);
    EXPECT_EQ(Audio::Recorder()->Played().size(), crowd);
    // Every voice is taken by a click at this point, yet the music must still appear as the newest
    // one.
    Make<MusicSource>({{"clip", "track1"}, {"playOnCreate", true}});
    EXPECT_EQ(Playing().back(), (Heard{"track1", AudioKind::Music, 1, false}));
}

TEST_F(AudioOutputTest, UnknownClipIsLoggedOnceAndSilent) {
    AudioSource* source = Make<AudioSource>({{"clip", "noSuchClip"}});
    source->Play();
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    size_t lines = 0;
    for (const LogLine& line : Log::Lines()) {
        // The comparison adds 1 for a matching line and 0 for others, so two failed plays must
        // leave a total of one.
        lines += line.text.find("No sound clip named \"noSuchClip\"") != std::string::npos;
    }
    EXPECT_EQ(lines, 1u);
}

// A voice started before the backend changed never names a sound of the new one.
TEST_F(AudioOutputTest, SoundsOfAReplacedBackendReadAsEnded) {
    AudioSource* source = Make<AudioSource>({{"clip", "click"}, {"loop", true}, {"playOnCreate", true}});
    // The source lives on with a voice from the old backend, while the next speaker gets its voice
    // from the new one.
    Audio::Reset();
    AudioSource* other = Make<AudioSource>({{"clip", "gong"}, {"loop", true}, {"playOnCreate", true}});
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(other->IsPlaying());
    // Stopping through the outdated voice must not silence the gong.
    source->Stop();
    EXPECT_TRUE(other->IsPlaying());
}

} // namespace
} // namespace Engine
