/*
 * Builds a small blast scene in JSON, runs it in the real runtime and checks what a touched barrel
 * does to the fighters, the camera, the sound and the report. Body parts are placed at chosen
 * distances from the barrel, so each expected number follows from a position. A test loads the
 * scene, kills a fighter if it needs dead limbs, starts the fight, and only then moves a part
 * against the barrel, because the contact is judged in the next step against the state at that
 * moment. Results are read from the report, the audio recorder and the objects themselves.
 */
#include "tests/support/RuntimeFixture.h"

#include "app/Layers.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/physics/RigidBody.h"
#include "game/camera/Camera2DFollow.h"
#include "game/fighter/StickMan.h"
#include "game/hazards/Explosive.h"
#include "game/level/LevelManager.h"
#include "game/progress/GameData.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Engine::RigidBody;
using Engine::Vector2;

// Names one body part and its place. Fighter() gives its root no position, so these offsets are
// also distances from the barrel at the origin.
struct PartSpec {
    const char* name;
    Vector2 at;
};

// A weightless round body part of radius 0.25 that gravity leaves alone.
nlohmann::json Part(const PartSpec& part) {
    return {{"name", part.name},
            {"position", {part.at.x, part.at.y}},
            {"components",
             {{{"type", "RigidBody"}, {"mass", 1.0}, {"gravityScale", 0.0}},
              {{"type", "CircleCollider"}, {"radius", 0.25}},
              {{"type", "StickPart"}},
              {{"type", "DamageReceiver"}, {"body_part", "torso"}}}}};
}

// The enemy flag and the tag are set apart, so a case can change the tag alone: ByANonPlayer keeps
// enemy false and only tags the hero "Enemy".
nlohmann::json Fighter(const std::string& name, const std::string& tag, bool enemy,
                       const std::vector<PartSpec>& parts) {
    // Begins as an array, so that a fighter without parts would get an empty list and not a JSON
    // null.
    nlohmann::json children = nlohmann::json::array();
    for (const PartSpec& part : parts) {
        children.push_back(Part(part));
        // The tag goes on the part as well as on the root, since the collider that meets the
        // barrel sits on the part.
        children.back()["tag"] = tag;
    }
    return {{"name", name},
            {"tag", tag},
            {"components", {{{"type", "StickMan"}, {"maxHP", 100}, {"enemy", enemy}}}},
            {"children", children}};
}

// A barrel at the origin. The hero's Toucher waits aside until a test puts it against the barrel; the
// corpse is killed by the test. A bystander and a rival far away keep the level from ending.
nlohmann::json BlastScene(const std::string& heroTag) {
    // The blast's power and radius are not set here, so the numbers the tests expect rest on the
    // component's defaults and shift with them.
    const nlohmann::json barrel = {{"name", "Barrel"},
                                   {"components",
                                    {{{"type", "RigidBody"}, {"bodyType", 1}},
                                     {{"type", "BoxCollider"}, {"size", {1, 1}}},
                                     {{"type", "Explosive"},
                                      {"bloodParticlesTemplate", "template:Blood"},
                                      {"explosionTemplate", "template:BarrelExplosion"}}}}};
    // Edge at 3.8 and Far at 4.2 stand on either side of the damage range of 4; Close at 1 and
    // Middle at 3 on either side of the push radius of 2. Moving a part across one of these bounds
    // changes the expected health or velocity.
    return {{"objects",
             {{{"name", "Level"}, {"components", {{{"type", "LevelManager"}}}}},
              {{"name", "Camera"}, {"components", {{{"type", "Camera"}}, {{"type", "Camera2DFollow"}}}}},
              {{"name", "Sound"},
               {"components",
                {{{"type", "AudioSource"}}, {{"type", "SoundManager"}, {"explosionSound", "explosion"}}}}},
              barrel,
              Fighter("Hero", heroTag, false,
                      {{"Toucher", {3, 0}}, {"Near", {0, 1.5f}}, {"Edge", {0, -3.8f}}, {"Far", {0, 4.2f}}}),
              Fighter("Corpse", "Player", false, {{"Close", {-1, 0}}, {"Middle", {-3, 0}}}),
              Fighter("Bystander", "Player", false, {{"Body", {-15, 0}}}),
              Fighter("Rival", "Enemy", true, {{"Body", {15, 0}}})}}};
}

class ExplosiveTest : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        App::WireLayers(Engine::ComponentRegistry::Global());
        Engine::Audio::Reset();
    }

    // The one frame after loading lets the scene start up before a test kills anyone or moves a
    // part.
    void LoadBlast(const std::string& heroTag = "Player") {
        Load(BlastScene(heroTag));
        RunFrames(1);
    }

    // Both names must exist in the loaded scene, because the lookups give null for an unknown one
    // and the result is dereferenced at once.
    Engine::SceneObject& PartOf(const std::string& fighter, const std::string& part) {
        return *GetScene().FindObject(fighter)->FindChild(part);
    }
    RigidBody& BodyOf(const std::string& fighter, const std::string& part) {
        return *PartOf(fighter, part).GetComponent<RigidBody>();
    }
    Game::StickMan& Man(const std::string& name) {
        return *GetScene().FindObject(name)->GetComponent<Game::StickMan>();
    }
    Game::LevelManager& Level() { return *Game::LevelManager::Instance(); }

    // The fighter falls apart; its limbs are then put back where they were, at rest.
    void Kill(const std::string& fighter, bool kinematicLimbs) {
        // The list and the places are taken before the death, so that both keep the same order and
        // hold the positions from before the fighter fell apart.
        const std::vector<Engine::SceneObject*> parts = GetScene().FindObject(fighter)->Children();
        std::vector<Vector2> places;
        for (const Engine::SceneObject* part : parts) {
            places.push_back(part->Position());
        }
        Man(fighter).SetCurhp(0.0f);
        RunFrames(1);
        for (size_t i = 0; i < parts.size(); ++i) {
            RigidBody& body = *parts[i]->GetComponent<RigidBody>();
            body.Teleport({places[i], 0.0f});
            body.SetVelocity({});
            // Kinematic limbs hold their place until the blast; the blast test then sees whether
            // the explosion has released them.
            body.SetKinematic(kinematicLimbs);
        }
    }
    // Puts the hero's Toucher at rest against the barrel's right side; the contact begins on the next step.
    void Touch() {
        // The part's radius is 0.25, so at x = 0.6 it reaches in to 0.35 and overlaps the barrel's
        // side at 0.5 by 0.15.
        BodyOf("Hero", "Toucher").Teleport({{0.6f, 0.0f}, 0.0f});
        BodyOf("Hero", "Toucher").SetVelocity({});
    }
    int Explosions() {
        const nlohmann::ordered_json& section = runtime->GetReport().Section("explosions");
        // A missing section gives -1, which matches neither the 0 nor the 1 the tests look for, so
        // it cannot pass as "no explosion".
        return section.is_number() ? section.get<int>() : -1;
    }
    static int Played(const std::string& clip) {
        const std::vector<std::string> names = Engine::Audio::Recorder()->PlayedNames();
        return static_cast<int>(std::count(names.begin(), names.end(), clip));
    }
};

// One touch under one set of conditions. Sound has no say in whether the barrel goes off, only in
// whether the clip is played.
struct TriggerCase {
    const char* name;
    const char* heroTag;
    bool heroDead;
    // False: the start countdown is still running.
    bool levelActive;
    bool soundOn;
    bool explodes;
};

class ExplosiveTriggerTest : public ExplosiveTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(ExplosiveTriggerTest, OnlyALivingPlayersTouchDuringTheFightSetsItOff) {
    const TriggerCase& c = GetParam();
    LoadBlast(c.heroTag);
    // Also shows that the report has the section from the first frame on, as otherwise this would
    // be -1.
    EXPECT_EQ(Explosions(), 0);
    // The death comes before the fight starts and before the touch, so the part is already a dead
    // limb when the contact begins.
    if (c.heroDead) {
        Kill("Hero", false);
    }
    if (c.levelActive) {
        Level().SetActive(true);
    }
    Game::GameData::Instance()->Sound = c.soundOn;
    Touch();
    RunFrames(3);
    EXPECT_EQ(Explosions(), c.explodes ? 1 : 0);
    // The barrel leaves the scene exactly when it explodes; a touch that does not count must leave
    // it standing.
    EXPECT_EQ(GetScene().FindObject("Barrel") == nullptr, c.explodes);
    EXPECT_EQ(Played("explosion"), c.explodes && c.soundOn ? 1 : 0);
    if (c.levelActive && !c.explodes) {
        // The touch was felt, it just did not count.
        EXPECT_EQ(GetScene().FindObject("Barrel")->GetComponent<Game::Explosive>()->coll_tform.Get(),
                  &PartOf("Hero", "Toucher"));
    }
}

INSTANTIATE_TEST_SUITE_P(Touches, ExplosiveTriggerTest,
                         ::testing::Values(TriggerCase{"DuringTheCountdown", "Player", false, false, true,
                                                       false},
                                           TriggerCase{"DuringTheFight", "Player", false, true, true, true},
                                           TriggerCase{"WithSoundOff", "Player", false, true, false, true},
                                           TriggerCase{"ByADeadLimb", "Player", true, true, true, false},
                                           TriggerCase{"ByANonPlayer", "Enemy", false, true, true, false}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(ExplosiveTest, TheBlastHurtsLivingPartsWithinRangeAndThrowsDeadLimbsOnlyWithinTheRadius) {
    LoadBlast();
    // Kinematic, so that the limbs are still at 1 and 3 units when the barrel goes off.
    Kill("Corpse", true);
    Level().SetActive(true);
    Touch();
    RunFrames(1);
    ASSERT_EQ(Explosions(), 1);
    // Toucher, Near and Edge are within 4 units and take 25 each; Far is not.
    EXPECT_FLOAT_EQ(Man("Hero").CurHP, 100.0f - 3 * 25.0f);
    // Both limbs are released, Middle too: at 3 units it is inside the range of 4 though outside
    // the push radius of 2.
    EXPECT_FALSE(BodyOf("Corpse", "Close").IsKinematic());
    EXPECT_FALSE(BodyOf("Corpse", "Middle").IsKinematic());
    const Vector2 hit = Game::Camera2DFollow::Find()->hitPosition;
    // The tolerance of 0.3 allows any x from 0.2 to 0.8, which takes in the whole overlap between
    // the barrel's side and the Toucher.
    EXPECT_NEAR(hit.x, 0.5f, 0.3f);
    EXPECT_NEAR(hit.y, 0.0f, 0.3f);
    // The push shows in the velocity only after one more step. Close has mass 1 and lies to the
    // left, so 5 for 0.02 s gives -0.1.
    RunFrames(1);
    // With explosionPower 10 and explosionRadius 2, a limb 1 unit away feels 5 for one step of 0.02 s; one 3
    // units away feels nothing, and living parts are never pushed.
    EXPECT_NEAR(BodyOf("Corpse", "Close").Velocity().x, -5.0f * 0.02f, 1e-3f);
    EXPECT_EQ(BodyOf("Corpse", "Middle").Velocity(), Vector2{});
    // Exact zero can be asked for because these parts are weightless and began at rest. The
    // Toucher is left out, being the part that met the barrel.
    for (const char* part : {"Near", "Edge", "Far"}) {
        EXPECT_EQ(BodyOf("Hero", part).Velocity(), Vector2{}) << part;
    }
}

TEST_F(ExplosiveTest, PartsTouchingInTheSameStepSetItOffOnce) {
    LoadBlast();
    Level().SetActive(true);
    Touch();
    // Mirrors the Toucher on the left side, so two contacts begin in one step. Near was within
    // range before and still is, so the damage stays 3 * 25; a second blast would take another 75.
    BodyOf("Hero", "Near").Teleport({{-0.6f, 0.0f}, 0.0f});
    RunFrames(3);
    EXPECT_EQ(Explosions(), 1);
    EXPECT_FLOAT_EQ(Man("Hero").CurHP, 100.0f - 3 * 25.0f);
}

TEST_F(ExplosiveTest, EverySprayRidesOnTheBodyThatSetItOffAndTheEffectsGoAway) {
    LoadBlast();
    Kill("Corpse", true);
    Level().SetActive(true);
    Touch();
    RunFrames(1);
    auto sprays = [&] {
        // The blood is looked for under the Toucher alone, even for parts that were hurt
        // elsewhere.
        const auto& children = PartOf("Hero", "Toucher").Children();
        return std::count_if(children.begin(), children.end(), [](const Engine::SceneObject* child) {
            return child->Name().starts_with("Blood");
        });
    };
    // Toucher, Near, Edge, Close and Middle.
    EXPECT_EQ(sprays(), 5);
    EXPECT_NE(GetScene().FindObject("BarrelExplosion"), nullptr);
    // At 0.02 s a step this is 2.2 seconds, by which time the blood and the explosion object must
    // both be gone.
    RunFrames(110);
    EXPECT_EQ(sprays(), 0);
    EXPECT_EQ(GetScene().FindObject("BarrelExplosion"), nullptr);
}

} // namespace
