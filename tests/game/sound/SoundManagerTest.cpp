/*
 * Checks the sound effects and the two audio managers by loading small scenes and reading back
 * what a recording backend was asked to play. The main fixture builds a two-scene list with a
 * sound manager in each scene and loads the first, so its tests start with a live instance.
 * Effects are called by operation name or directly, and the checks read either the recorder's
 * whole history or the sounds still playing. A second fixture loads a scene with no objects, to
 * cover managers that are made on first use.
 */
#include "game/sound/SoundManager.h"
#include "engine/core/SceneObject.h"
#include "game/sound/MusicManager.h"
#include "tests/game/sound/SoundSceneFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace SoundTests {
namespace {

using Engine::AudioKind;
using Engine::AudioPlay;
using Game::SoundManager;

class SoundManagerTest : public SoundSceneFixture {
protected:
    // The base SetUp has to run first: it creates the scenes folder that Build writes into and
    // sets the asset root that LoadNow reads from.
    void SetUp() override {
        SoundSceneFixture::SetUp();
        Build({{"Splash", {SoundManagerObject()}}, {"Menu", {SoundManagerObject()}}});
        LoadNow("Splash");
    }

    // Calls an operation by the name scene data and buttons use.
    static void Call(const std::string& operation) {
        SoundManager* manager = SoundManager::Instance();
        // The lookup goes through the type's registered operations, so a method that exists but
        // was never registered fails here, which a direct call would not show.
        const auto* call = manager->Type().FindOperation(operation);
        // A failed ASSERT leaves only this function. It prevents the call through a null pointer
        // below, but the calling test carries on.
        ASSERT_NE(call, nullptr) << operation;
        (*call)(*manager);
    }
};

struct EffectCase {
    const char* operation;
    const char* clip;
    AudioKind kind;
};

class SoundManagerEffects : public SoundManagerTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(SoundManagerEffects, PlaysItsClipOnlyWithSoundOn) {
    Call(GetParam().operation);
    ASSERT_EQ(Recorder().Played().size(), 1u);
    const AudioPlay& played = Recorder().Played().front();
    // rfind with position 0 is a prefix test: "hit" accepts "hit3", because PlayHit plays one of
    // several numbered clips.
    EXPECT_EQ(played.clip.rfind(GetParam().clip, 0), 0u) << played.clip;
    EXPECT_EQ(played.kind, GetParam().kind);

    // The history is cumulative, so with sound off the second call must leave the count at 1, not
    // bring it to 0.
    Record().Sound = false;
    Call(GetParam().operation);
    EXPECT_EQ(Recorder().Played().size(), 1u);
}

// The empty first argument leaves the tests without an instantiation prefix. Each one is named
// after its operation, so operation names must stay unique within the list.
INSTANTIATE_TEST_SUITE_P(, SoundManagerEffects,
                         ::testing::Values(EffectCase{"PlayClick", "click", AudioKind::OneShot},
                                           EffectCase{"PlayHit", "hit", AudioKind::OneShot},
                                           EffectCase{"PlayNoDamage", "noDamage", AudioKind::OneShot},
                                           EffectCase{"PlayWin", "win", AudioKind::OneShot},
                                           EffectCase{"PlayFail", "fail", AudioKind::OneShot},
                                           EffectCase{"PlayExplosion", "explosion", AudioKind::Main},
                                           EffectCase{"PlayGong", "gong", AudioKind::Main}),
                         [](const auto& testCase) { return std::string(testCase.param.operation); });

TEST_F(SoundManagerTest, ExplosionCutsOffTheGongButNotTheOneShots) {
    SoundManager& manager = *SoundManager::Instance();
    manager.PlayGong();
    manager.PlayClick();
    manager.PlayExplosion();
    std::vector<std::string> playing;
    for (const AudioPlay& play : Recorder().Playing()) {
        playing.push_back(play.clip);
    }
    // Gong and explosion both play as AudioKind::Main, so the later one replaces the earlier. The
    // click is a OneShot and keeps sounding beside them.
    EXPECT_EQ(playing, (std::vector<std::string>{"click", "explosion"}));
}

TEST_F(SoundManagerTest, EveryHitSoundGetsPlayed) {
    // The clip varies from call to call, so the loop must be long enough to meet all four. With an
    // even draw, the chance of missing a given clip is 0.75 to the power 200, about 1e-25.
    for (int i = 0; i < 200; ++i) {
        SoundManager::Instance()->PlayHit();
    }
    const std::vector<std::string> hits = Played(AudioKind::OneShot);
    EXPECT_EQ(std::set<std::string>(hits.begin(), hits.end()),
              (std::set<std::string>{"hit1", "hit2", "hit3", "hit4"}));
}

// The manager of the first scene stays, with its clips; the copy in the next scene removes itself.
TEST_F(SoundManagerTest, LivesAcrossLoadsAndItsLaterCopyGoes) {
    SoundManager* first = SoundManager::Instance();
    // LoadDuringFrame already runs one frame, so two have passed by the time the managers are
    // counted.
    LoadDuringFrame("Menu");
    RunFrames(1);
    // Comparing pointers shows both that one manager is left and that it is the original, not the
    // copy from Menu.
    EXPECT_EQ(GetScene().FindAll<SoundManager>(), std::vector<SoundManager*>{first});
    first->PlayClick();
    EXPECT_EQ(Played(AudioKind::OneShot), std::vector<std::string>{"click"});
}

// Effects play on through a pause: only the level objects' own sounds go quiet then.
TEST_F(SoundManagerTest, EffectsAreNotPausedWithTheGame) {
    runtime->SetTimeScale(0.0f);
    SoundManager::Instance()->PlayExplosion();
    RunFrames(5);
    ASSERT_EQ(Recorder().Playing().size(), 1u);
    EXPECT_FALSE(Recorder().Playing().front().muted);
}

struct GeneratedCase {
    const char* className;
    // A plain function pointer lets one test body serve both singletons; the captureless lambdas
    // in the list convert to it.
    Engine::Component* (*instance)();
};

class GeneratedManager : public SoundSceneFixture, public ::testing::WithParamInterface<GeneratedCase> {};

// Without a manager in the scene, first use makes an empty one that plays nothing.
TEST_P(GeneratedManager, IsMadeOnFirstUseWithALogLine) {
    Build({{"Empty", {}}});
    LoadNow("Empty");
    Engine::Component* made = GetParam().instance();
    EXPECT_EQ(made->Object().Name(), GetParam().className);
    EXPECT_EQ(GetParam().instance(), made);
    const std::string name = GetParam().className;
    EXPECT_TRUE(Engine::Log::Contains("Could not locate an " + name + " object. " + name +
                                      " was generated automatically."));
    RunFrames(2);
    // Both managers are used whichever one the case names, so the other is generated here as well.
    // PlayHit must also cope with an empty list of hit clips.
    SoundManager::Instance()->PlayHit();
    Game::MusicManager::Instance()->PlayAudio();
    EXPECT_TRUE(Recorder().Played().empty());
}

INSTANTIATE_TEST_SUITE_P(
    , GeneratedManager,
    ::testing::Values(GeneratedCase{"SoundManager",
                                    [] { return static_cast<Engine::Component*>(SoundManager::Instance()); }},
                      GeneratedCase{
                          "MusicManager",
                          [] { return static_cast<Engine::Component*>(Game::MusicManager::Instance()); }}),
    [](const auto& testCase) { return std::string(testCase.param.className); });

} // namespace
} // namespace SoundTests
