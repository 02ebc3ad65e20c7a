/*
 * Checks when level objects make sounds and when those sounds are muted. Prop describes an object
 * as JSON, Start loads a scene of such objects and runs one frame, and the recorder then tells
 * what was started and what is still playing. Contact sounds are tried both by calling the
 * handlers directly and through real physics. The other tests switch the Sound option, the pause
 * or the idle loop and run a frame before looking, since muting follows on the next frame.
 */
#include "game/sound/SoundController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/level/LevelManager.h"
#include "game/sound/SoundManager.h"
#include "tests/game/sound/SoundSceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace SoundTests {
namespace {

using Engine::AudioKind;
using Engine::AudioPlay;
using Game::SoundController;

// A null body leaves the object without physics. An empty JSON object is not null, so it gives a
// RigidBody with default values and a BoxCollider. Both arguments are taken by value because the
// type is written into them.
nlohmann::json Prop(const std::string& name, nlohmann::json controller, nlohmann::json body = nullptr) {
    controller["type"] = "SoundController";
    nlohmann::json components = {{{"type", "AudioSource"}}, controller};
    if (!body.is_null()) {
        body["type"] = "RigidBody";
        components.push_back(body);
        components.push_back({{"type", "BoxCollider"}, {"size", {1, 1}}});
    }
    return {{"name", name}, {"position", {0, 2}}, {"components", components}};
}

class SoundControllerTest : public SoundSceneFixture {
protected:
    // Builds and loads a new scene each time, so a test may call it repeatedly, but references to
    // earlier controllers must then be fetched again.
    void Start(std::vector<nlohmann::json> objects) {
        Build({{"Level", std::move(objects)}});
        LoadNow("Level");
        RunFrames(1);
    }

    static SoundController& Controller(const std::string& name) {
        return *Engine::Runtime::Current().GetScene().FindObject(name)->GetComponent<SoundController>();
    }

    // Every sound of the level objects now playing is muted (and there is at least one).
    static bool AllMuted() {
        const std::vector<AudioPlay> playing = Recorder().Playing();
        // all_of is true for an empty list, so silence has to be ruled out first.
        return !playing.empty() &&
               std::all_of(playing.begin(), playing.end(), [](const AudioPlay& play) { return play.muted; });
    }
};

struct MotionCase {
    const char* name;
    Engine::Vector2 velocity;
    float spin;
    bool sounds;
};

class ContactSoundMotion : public SoundControllerTest, public ::testing::WithParamInterface<MotionCase> {};

// A knock needs the object to move faster than hitVelocity or to turn faster than 20 degrees a second.
TEST_P(ContactSoundMotion, SoundsOnlyWhenMovingFastEnough) {
    // Without gravity the body keeps exactly the velocity and spin given below.
    Start({Prop("Crate", {{"hitSound", "hit1"}, {"frictionSound", "whoosh"}}, {{"gravityScale", 0}})});
    SoundController& crate = Controller("Crate");
    crate.body->SetVelocity(GetParam().velocity);
    crate.body->SetAngularVelocity(GetParam().spin);
    // The handlers get an empty contact, so only the body's own motion can decide. The stay
    // follows while the knock is still playing, which is why "whoosh" is not expected even in the
    // fast cases.
    crate.OnContactBegin(Engine::Contact{});
    crate.OnContactStay(Engine::Contact{});
    const std::vector<std::string> expected =
        GetParam().sounds ? std::vector<std::string>{"hit1"} : std::vector<std::string>{};
    EXPECT_EQ(Played(AudioKind::Main), expected) << "the scrape waits for the knock to end";
}

// The limits themselves are silent: a speed of 1 makes no sound and 1.01 does, a spin of 19.9 does
// not and 20.1 does. The clockwise case has a speed of only 0.5, so its sound comes from the size
// of the spin, whatever its sign.
INSTANTIATE_TEST_SUITE_P(, ContactSoundMotion,
                         ::testing::Values(MotionCase{"AtRest", {0, 0}, 0, false},
                                           MotionCase{"ExactlyHitVelocity", {0, -1}, 19.9f, false},
                                           MotionCase{"JustFaster", {0, -1.01f}, 0, true},
                                           MotionCase{"SpinningJustFaster", {0, 0}, 20.1f, true},
                                           MotionCase{"SpinningFastClockwise", {0.5f, 0}, -400, true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Through the real physics: a crate tossed onto a floor knocks once, and not at all with Sound off.
// Contact sounds go by the body's speed after the physics step: the tossed crate slides on at speed,
// where one dropped straight down would already be at rest.
TEST_F(SoundControllerTest, TossedCrateKnocksOnTheFloor) {
    for (bool sound : {false, true}) {
        Start({Prop("Crate", {{"hitSound", "hit2"}}, nlohmann::json::object()),
               {{"name", "Floor"},
                {"position", {0, -1}},
                {"components", {{{"type", "BoxCollider"}, {"size", {20, 1}}}}}}});
        Record().Sound = sound;
        runtime->Physics().SetGravity({0, -9.81f});
        Controller("Crate").body->SetVelocity({4, 0});
        // Sixty frames cover the fall, the landing and some sliding, so a repeated knock would
        // show up as a second entry.
        RunFrames(60);
        EXPECT_EQ(Played(AudioKind::Main),
                  sound ? std::vector<std::string>{"hit2"} : std::vector<std::string>{})
            << "Sound " << sound;
    }
}

// With Sound off every level object goes quiet within a frame, and no new sound starts.
TEST_F(SoundControllerTest, SoundOffMutesAndSilencesEverything) {
    Start({Prop("Saw", {{"idleSound", "whoosh"}, {"activationSound", "gong"}}), SoundManagerObject()});
    ASSERT_EQ(Played(AudioKind::Loop), std::vector<std::string>{"whoosh"});
    Record().Sound = false;
    RunFrames(1);
    EXPECT_TRUE(AllMuted());
    // Activation and the manager's effects are all requested while Sound is off. The count stays
    // at 1, the idle loop begun in Start, so they are not even started muted.
    Controller("Saw").Activate();
    Game::SoundManager::Instance()->PlayClick();
    Game::SoundManager::Instance()->PlayHit();
    Game::SoundManager::Instance()->PlayExplosion();
    EXPECT_EQ(Recorder().Played().size(), 1u);

    Record().Sound = true;
    RunFrames(1);
    EXPECT_FALSE(AllMuted());
}

// A paused level mutes its objects; the managers' effects are not theirs and play on.
TEST_F(SoundControllerTest, PauseMutesTheObjectsOnly) {
    Start({Prop("Saw", {{"idleSound", "whoosh"}}),
           {{"name", "Level"}, {"components", {{{"type", "LevelManager"}}}}},
           SoundManagerObject()});
    Game::LevelManager::Instance()->SetPaused(true);
    RunFrames(1);
    Game::SoundManager::Instance()->PlayGong();
    const std::vector<AudioPlay> playing = Recorder().Playing();
    // Sounds are listed in the order they started: the saw's loop is at 0 and the manager's gong
    // at 1.
    ASSERT_EQ(playing.size(), 2u);
    EXPECT_TRUE(playing[0].muted);
    EXPECT_FALSE(playing[1].muted);

    Game::LevelManager::Instance()->SetPaused(false);
    RunFrames(1);
    EXPECT_FALSE(Recorder().Playing()[0].muted);
}

TEST_F(SoundControllerTest, IdleLoopSwitchedOffStaysMuted) {
    Start({Prop("Fan", {{"idleSound", "whoosh"}, {"idleEnabled", false}, {"activationSound", "gong"}})});
    EXPECT_TRUE(Recorder().Played().empty());
    Controller("Fan").Activate();
    EXPECT_EQ(Played(AudioKind::Main), std::vector<std::string>{"gong"});
    // The gong starts normally, and the next frame mutes it: a switched-off idle loop keeps the
    // object's whole audio muted, activation sound included.
    RunFrames(1);
    EXPECT_TRUE(AllMuted());
}

TEST_F(SoundControllerTest, ActivationRestartsAndPitchIsDrawnOnce) {
    Start({Prop("Lamp", {{"activationSound", "gong"}}), Prop("Steady", {{"randomPitch", false}})});
    // The pitch is drawn while the scene starts, between 0.8 and 1.0; with randomPitch off it
    // stays at exactly 1.
    const float pitch = Controller("Lamp").audioComponent->pitch;
    EXPECT_GE(pitch, 0.8f);
    EXPECT_LE(pitch, 1.0f);
    EXPECT_EQ(Controller("Steady").audioComponent->pitch, 1.0f);
    Controller("Lamp").Activate();
    Controller("Lamp").Activate();
    RunFrames(3);
    // Exact equality is meant here: a second draw on activation or in a later frame would almost
    // surely give another value.
    EXPECT_EQ(Controller("Lamp").audioComponent->pitch, pitch);
    EXPECT_EQ(Played(AudioKind::Main), (std::vector<std::string>{"gong", "gong"}));
    // Two gongs were started but one is playing, so the second activation replaced the first and
    // did not overlap it.
    EXPECT_EQ(Recorder().Playing().size(), 1u);
    EXPECT_EQ(Recorder().Played().back().pitch, pitch);
}

} // namespace
} // namespace SoundTests
