/*
 * Loads each hero template into a walled arena and checks it as a whole. The first test inspects
 * the structure: one hinged ragdoll whose parts can deal and take damage, with a single kind of
 * steering. The second lets it settle, kills it and waits for its removal. The steering tests
 * reuse the same setup, script the first player's axes and measure how far the chest travels, so a
 * change to masses, joints or default forces shows up here.
 */
#include "engine/input/InputAxes.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/render/LineRenderer.h"
#include "game/ai/EnemyAI.h"
#include "game/combat/DamageDealer.h"
#include "game/combat/DamageReceiver.h"
#include "game/control/PlayerController.h"
#include "game/fighter/StickPart.h"
#include "tests/game/fighter/FighterScene.h"
#include "tests/support/TestNames.h"

#include <cmath>
#include <string>
#include <vector>

namespace FighterTests {

namespace {

// Gives 16 names, Hero0, Hero0AI and so on up to Hero7AI: each hero once for a player and once for
// the computer.
std::vector<std::string> FighterTemplates() {
    std::vector<std::string> names;
    for (int hero = 0; hero < 8; ++hero) {
        names.push_back("Hero" + std::to_string(hero));
        names.push_back("Hero" + std::to_string(hero) + "AI");
    }
    return names;
}

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

} // namespace

// Every hero template, placed in a walled arena as a level places it.
class FighterTemplate : public FighterFixture, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        FighterFixture::SetUp();
        nlohmann::json objects = Arena();
        objects.push_back({{"template", GetParam()}, {"name", "F"}, {"position", {0, 1}}});
        LoadObjects(objects);
        // Set after loading, so the fighter falls under FightGravity from its start at y = 1 to
        // the floor, whose top is at y = -2.
        runtime->Physics().SetGravity({0, FightGravity});
    }
    // The name of the template is the only source for this, so a computer-steered template has to
    // end in "AI".
    bool ComputerSteered() const { return GetParam().ends_with("AI"); }

    std::vector<Engine::RigidBody*> Bodies() {
        return Find("F").GetComponentsInChildren<Engine::RigidBody>(true);
    }

    // Every part where the arena can hold it, and none moving faster than this.
    void ExpectSane(float topSpeed) {
        for (Engine::RigidBody* body : Bodies()) {
            const Engine::Vector2 at = body->Position();
            // Not-a-number is ruled out first, so that a broken simulation is reported as such.
            // The ASSERT leaves only this helper; the calling test carries on.
            ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(body->Rotation()))
                << body->Object().Name();
            // The limits are the inner faces of the arena, so a part that tunnels through a wall
            // or the floor fails here.
            EXPECT_TRUE(std::abs(at.x) < 10.0f && at.y > -2.0f && at.y < 10.0f) << body->Object().Name();
            EXPECT_LE(body->Velocity().Length(), topSpeed) << body->Object().Name();
        }
    }
};

TEST_P(FighterTemplate, IsOneRagdollOfFightingParts) {
    Engine::SceneObject& root = Find("F");
    int leftHands = 0;
    int rightHands = 0;
    int heads = 0;
    for (Engine::RigidBody* body : Bodies()) {
        Engine::SceneObject& part = body->Object();
        const std::string& name = part.Name();
        leftHands += name == "L_Arm";
        rightHands += name == "R_Arm";
        // No other part may have "Arm" in its name, which leaves exactly two objects that can
        // count as hands.
        EXPECT_TRUE(!Contains(name, "Arm") || name == "L_Arm" || name == "R_Arm") << name;
        heads += Contains(name, "Head");
        EXPECT_TRUE(part.GetComponent<Engine::Collider>()) << name;
        EXPECT_TRUE(part.GetComponent<Game::DamageReceiver>()) << name;
        EXPECT_TRUE(part.GetComponent<Game::DamageDealer>()) << name;
        // The root may carry a body itself, but it is what the others hang from, so it needs no
        // hinge, limb or line.
        if (&part == &root) {
            continue;
        }
        const auto* hinge = part.GetComponent<Engine::HingeJoint>();
        ASSERT_TRUE(hinge) << name;
        EXPECT_TRUE(hinge->useLimits) << name;
        ASSERT_TRUE(hinge->connectedBody) << name;
        // Being hinged to something is not enough: the partner must belong to this same fighter.
        // The root is tested separately from its descendants.
        EXPECT_TRUE(hinge->connectedBody->Object().IsDescendantOf(&root) ||
                    &hinge->connectedBody->Object() == &root);
        EXPECT_TRUE(part.GetComponent<Game::StickPart>()) << name;
        EXPECT_TRUE(part.GetComponent<Engine::LineRenderer>()) << name;
    }
    EXPECT_EQ(leftHands, 1);
    EXPECT_EQ(rightHands, 1);
    EXPECT_EQ(heads, 1);

    // A fighter's own parts never collide: they share a group of their own; each is one shape.
    const int group = root.GetComponent<Engine::Collider>()->groupIndex;
    // The sign is checked as well as the equality below: a group that all parts share but that is
    // zero or positive fails.
    EXPECT_LT(group, 0);
    for (const Engine::Collider* shape : root.GetComponentsInChildren<Engine::Collider>(true)) {
        EXPECT_EQ(shape->groupIndex, group) << shape->Object().Name();
        EXPECT_EQ(shape->FixtureCount(), 1u) << shape->Object().Name();
    }

    // Exactly one steering component is allowed over the whole fighter, and none of the other
    // kind. The enemy flag and the tags below must agree with it.
    EXPECT_EQ(root.GetComponentsInChildren<Game::EnemyAI>(true).size(), ComputerSteered() ? 1u : 0u);
    EXPECT_EQ(root.GetComponentsInChildren<Game::PlayerController>(true).size(), ComputerSteered() ? 0u : 1u);
    EXPECT_EQ(Get<Game::StickMan>("F").enemy, ComputerSteered());
    const std::string side = ComputerSteered() ? "Enemy" : "Player";
    // Every object that carries a component is checked, not just the root, as a part with the
    // wrong tag would count for the other side.
    for (Engine::Component* component : root.GetComponentsInChildren<Engine::Component>(true)) {
        EXPECT_EQ(component->Object().Tag(), side) << component->Object().Name();
    }
}

TEST_P(FighterTemplate, SettlesOnTheFloorAndFallsApartWhenItDies) {
    // A ragdoll without steering slumps slowly on the reduced gravity of its parts.
    RunFor(8.0);
    // A top speed of 0.1 means practically at rest; a ragdoll whose joints fight each other would
    // keep twitching and fail.
    ExpectSane(0.1f);

    Get<Game::StickMan>("F").SetCurhp(0.0f);
    RunFor(1.0);
    // The bound is loose because death throws limbs about. It only catches an exploding
    // simulation, while the position check still holds every part inside the arena.
    ExpectSane(100.0f);
    for (auto* part : Find("F").GetComponentsInChildren<Game::StickPart>(true)) {
        // A limb passes either with no joint left or with one that is no longer connected.
        EXPECT_FALSE(part->joint && part->joint->IsConnected()) << part->Object().Name();
    }

    // With the second already run this makes 5.1 s since death, just past the 5 s or so for which
    // the body remains.
    RunFor(4.1);
    EXPECT_EQ(GetScene().FindObject("F"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Heroes, FighterTemplate, ::testing::ValuesIn(FighterTemplates()),
                         TestSupport::ByValue());

// The feel of the steering: the default forces of a player's controller on every hero.
class FighterSteering : public FighterTemplate {
protected:
    // Scripted axes are static and outlive the scene, so without the reset the stick of one hero
    // would still be pushed for the next.
    void TearDown() override {
        Engine::InputAxes::Reset();
        FighterTemplate::TearDown();
    }
    // The chest stands for the whole fighter in the measurements, so every hero needs a part of
    // that name.
    Engine::Vector2 Chest() { return PartOf<Engine::RigidBody>("F", "Chest").Position(); }
};

TEST_P(FighterSteering, FullStickLiftsAndCarriesTheFighter) {
    // The height has to be taken after the fall from the starting point, or the fall would be
    // counted against the lift.
    RunFor(2.0);
    const Engine::Vector2 rest = Chest();

    // Full stick raises every hero by 2 units in about a second.
    Engine::InputAxes::SetScripted("P1Vertical", 1.0f);
    RunFor(1.2);
    EXPECT_GT(Chest().y, rest.y + 2.0f);

    // Half a stick upwards stays on while the fighter is carried sideways. The distance is
    // measured from the resting place, so any drift during the climb counts too.
    Engine::InputAxes::SetScripted("P1Vertical", 0.5f);
    Engine::InputAxes::SetScripted("P1Horizontal", 1.0f);
    RunFor(1.2);
    EXPECT_GT(Chest().x, rest.x + 2.5f);
    ExpectSane(20.0f);
}

// Only the player versions are listed: the computer's have no PlayerController, so the scripted
// axes would not move them.
INSTANTIATE_TEST_SUITE_P(Heroes, FighterSteering,
                         ::testing::Values("Hero0", "Hero1", "Hero2", "Hero3", "Hero4", "Hero5", "Hero6",
                                           "Hero7"),
                         TestSupport::ByValue());

} // namespace FighterTests
