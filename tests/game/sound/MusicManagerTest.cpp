#include "game/sound/MusicManager.h"
#include "tests/game/sound/SoundSceneFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace SoundTests {
namespace {

using Engine::AudioKind;
using Game::MusicManager;

// Splash, Menu and Level sit at build indices 0, 1 and 2; every one holds a music manager.
class MusicManagerTest : public SoundSceneFixture {
protected:
    void SetUp() override {
        SoundSceneFixture::SetUp();
        Build({{"Splash", {MusicManagerObject()}},
               {"Menu", {MusicManagerObject()}},
               {"Level", {MusicManagerObject()}}});
        LoadNow("Splash");
        RunFrames(1);
    }

    static std::vector<std::string> Tracks() { return Played(AudioKind::Music); }
    static bool Muted() { return Recorder().Playing().at(0).muted; }
};

TEST_F(MusicManagerTest, FirstSceneStartsTrackZero) {
    EXPECT_EQ(Tracks(), std::vector<std::string>{"track0"});
    EXPECT_EQ(Recorder().Playing().size(), 1u);
}

// Every load restarts the music, the copy in the loaded scene removing itself without a sound.
TEST_F(MusicManagerTest, EachLoadRestartsTheMusicWithTheTrackOfTheScene) {
    std::set<std::string> levelTracks;
    for (int i = 0; i < 30; ++i) {
        LoadDuringFrame("Level");
        RunFrames(1);
        ASSERT_EQ(Tracks().size(), static_cast<size_t>(i + 2));
        levelTracks.insert(Tracks().back());
        ASSERT_EQ(GetScene().FindAll<MusicManager>().size(), 1u);
    }
    EXPECT_EQ(levelTracks, (std::set<std::string>{"track1", "track2", "track3"}));

    LoadDuringFrame("Menu");
    RunFrames(1);
    EXPECT_EQ(Tracks().back(), "track0");
    EXPECT_EQ(Recorder().Playing().size(), 1u);
}

// What the settings screen does when the music option changes.
TEST_F(MusicManagerTest, MusicOptionMutesAndRestartsTheTrack) {
    MusicManager& manager = *MusicManager::Instance();
    Record().Music = false;
    manager.SetVolume();
    EXPECT_TRUE(Muted());
    manager.PlayAudio();
    EXPECT_EQ(Tracks(), (std::vector<std::string>{"track0", "track0"}));
    EXPECT_TRUE(Muted());

    LoadDuringFrame("Level");
    EXPECT_TRUE(Muted());
    Record().Music = true;
    manager.SetVolume();
    EXPECT_FALSE(Muted());
}

} // namespace
} // namespace SoundTests
