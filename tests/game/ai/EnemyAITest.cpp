#include "tests/game/ai/FighterJson.h"
#include "tests/support/RuntimeFixture.h"

#include "app/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/ai/EnemyAI.h"
#include "game/fighter/StickMan.h"
#include "game/level/LevelManager.h"
#include "game/weapons/Weapon.h"
#include "tests/support/TestNames.h"

#include <optional>

namespace {

using Engine::Vector2;
using FighterJson::Json;

// A running level with the AI's fighter at the origin and no gravity, so only the AI's force moves it.
class EnemyAITest : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        App::WireLayers(Engine::ComponentRegistry::Global());
    }

    void Start(Json objects, FighterJson::BodyType aiBody = FighterJson::Kinematic) {
        objects.push_back(FighterJson::LevelManager());
        objects.push_back(FighterJson::Steered("Enemy", "EnemyAI", {}, aiBody));
        Load({{"objects", objects}});
        RunFrames(1);
        Game::LevelManager::Instance()->SetActive(true);
        runtime->Physics().SetGravity({});
        // The AI's own first frame comes once the level has switched it on.
        RunFrames(1);
        ai = GetScene().FindFirst<Game::EnemyAI>();
    }

    Game::StickMan& FighterNamed(const std::string& name) {
        return *GetScene().FindObject(name)->GetComponent<Game::StickMan>();
    }

    Vector2 Force() const { return ai->upForce + ai->sideForce; }

    Game::EnemyAI* ai = nullptr;
};

struct SteeringCase {
    const char* name;
    Vector2 player;
    std::optional<Vector2> lyingWeapon;
    bool handsFull;
    float hAxis;
    float vAxis;
};

class SteeringTable : public EnemyAITest, public ::testing::WithParamInterface<SteeringCase> {};

TEST_P(SteeringTable, TurnsWhereThePlayerAndTheWeaponsAreIntoAForce) {
    const SteeringCase& given = GetParam();
    Json objects = Json::array({FighterJson::Steered("Player", "PlayerController", given.player)});
    if (given.lyingWeapon) {
        objects.push_back(
            {{"name", "Stick"}, {"tag", "Weapon"}, {"position", FighterJson::At(*given.lyingWeapon)}});
    }
    Start(objects);
    if (given.handsFull) {
        const Json heldJson = {{"name", "Held"}, {"components", Json::array({{{"type", "Weapon"}}})}};
        Load({{"objects", Json::array({heldJson})}});
        Game::Weapon* held = GetScene().FindObject("Held")->GetComponent<Game::Weapon>();
        Game::StickMan& self = FighterNamed("Enemy");
        self.L_Weapon = held;
        self.R_Weapon = held;
    }
    RunFrames(3);
    EXPECT_FLOAT_EQ(ai->hAxis, given.hAxis);
    EXPECT_FLOAT_EQ(ai->vAxis, given.vAxis);
    EXPECT_EQ(Force(), (Vector2{given.hAxis * 15.0f, given.vAxis * 30.0f}));
}

INSTANTIATE_TEST_SUITE_P(
    EnemyAI, SteeringTable,
    ::testing::Values(
        // Far to the right and a little below: full speed sideways, full lift (dy + 3 = 2, limited to 1).
        SteeringCase{"PlayerRightBelow", {10, -1}, std::nullopt, false, 1, 1},
        // Straight above and high: it holds back, pressing down a little.
        SteeringCase{"PlayerOverhead", {-0.5f, 5}, std::nullopt, false, -0.5f, -0.05f},
        SteeringCase{"PlayerFarBelow", {0, -4}, std::nullopt, false, 0, 0.1f},
        SteeringCase{"PlayerAboveButAside", {2, 5}, std::nullopt, false, 1, 1},
        // A weapon 5 away, down and to the left, draws it off the chase, pushing down too.
        SteeringCase{"WeaponNear", {10, -1}, Vector2{-3, -4}, false, -1, -1},
        SteeringCase{"WeaponNearHandsFull", {10, -1}, Vector2{-3, -4}, true, 1, 1},
        // Armed and near, it passes over the player instead of rising into it: on past it, holding itself in
        // the air at the height of the pass.
        SteeringCase{"ArmedPassesOverThePlayer", {1, -3}, std::nullopt, true, 1, 0.6f},
        SteeringCase{"WeaponTooFar", {10, -1}, Vector2{-9, 0}, false, 1, 1}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(EnemyAITest, ChasesTheLastLivingPlayerInTheList) {
    Start(Json::array({FighterJson::Steered("Left", "PlayerController", {-6, 0}),
                       FighterJson::Steered("Right", "PlayerController", {6, 0})}));
    RunFrames(3);
    EXPECT_EQ(ai->playerTarget.Get(), GetScene().FindObject("Right")->FindChild("Torso"));
    EXPECT_FLOAT_EQ(ai->hAxis, 1.0f);
    FighterNamed("Right").Dead = true;
    RunFrames(3);
    EXPECT_EQ(ai->playerTarget.Get(), GetScene().FindObject("Left")->FindChild("Torso"));
    EXPECT_FLOAT_EQ(ai->hAxis, -1.0f);
}

class NoForce : public EnemyAITest, public ::testing::WithParamInterface<const char*> {};

TEST_P(NoForce, WhenTheLevelIsPausedOrOverOrTheFighterDead) {
    Start(Json::array({FighterJson::Steered("Player", "PlayerController", {5, 5})}), FighterJson::Dynamic);
    const std::string state = GetParam();
    Game::LevelManager& level = *Game::LevelManager::Instance();
    if (state == "paused") {
        level.Paused = true;
    } else if (state == "completed") {
        level.Completed = true;
    } else {
        FighterNamed("Enemy").Dead = true;
    }
    const Vector2 velocity = ai->body->Velocity();
    RunFrames(10);
    EXPECT_EQ(ai->body->Velocity(), velocity);
}

INSTANTIATE_TEST_SUITE_P(EnemyAI, NoForce, ::testing::Values("paused", "completed", "dead"),
                         TestSupport::ByValue());

// Falling toward a strip below it while chasing a player beneath: spikes turn the lift up, a plain wall
// leaves the chase's small lift alone.
class SpikeProbe : public EnemyAITest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SpikeProbe, SteersAwayFromSpikesAhead) {
    const std::string tag = GetParam();
    Json strip = {{"name", "Strip"},
                  {"tag", tag},
                  {"position", {0, -5}},
                  {"components",
                   {{{"type", "RigidBody"}, {"bodyType", 2}},
                    {{"type", "BoxCollider"}, {"size", {6, 1}}},
                    {{"type", "DamageDealer"}, {"damager_type", "spikes"}}}}};
    Start(Json::array({FighterJson::Steered("Player", "PlayerController", {4, -4}), strip}),
          FighterJson::Dynamic);
    ai->body->SetVelocity({0, -4});
    RunFrames(4);
    if (tag == "Spikes") {
        EXPECT_GT(ai->vAxis, 0.5f);
        EXPECT_LT(ai->hAxis, 1.0f);
    } else {
        EXPECT_FLOAT_EQ(ai->vAxis, 0.1f);
        EXPECT_FLOAT_EQ(ai->hAxis, 1.0f);
    }
    EXPECT_EQ(ai->SpikesOnLevel, tag == "Spikes");
}

INSTANTIATE_TEST_SUITE_P(EnemyAI, SpikeProbe, ::testing::Values("Spikes", "Wall"), TestSupport::ByValue());

} // namespace
