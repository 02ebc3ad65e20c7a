/*
 * Tests a fighter's life from creation to removal on small hand-built scenes instead of the hero
 * templates. JSON helpers assemble weightless parts, so any speed seen comes from the code under
 * test. The tests cover writing health, the effects of death on limbs, weapon and level, the tint
 * and mass given at creation, and the weapon slots. Many check straight after a call and before
 * the next frame, which pins down what happens at once and what may wait for the physics.
 */
#include "engine/physics/HingeJoint.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ai/EnemyAI.h"
#include "game/combat/DamageDealer.h"
#include "game/combat/DamageReceiver.h"
#include "game/hud/HPIndicator.h"
#include "game/level/LevelManager.h"
#include "game/progress/GameData.h"
#include "game/weapons/Weapon.h"
#include "tests/game/fighter/FighterScene.h"
#include "tests/support/TestNames.h"

#include <cmath>
#include <limits>

namespace FighterTests {

namespace {

using Json = nlohmann::json;

// A weightless body part at a point of the fighter, with the given extra components.
Json Part(const std::string& name, Engine::Vector2 at, Json components, float mass = 1.0f) {
    // The list comes in by value, so adding to it leaves the caller's untouched. It must be a JSON
    // array, since the body and collider are appended to it.
    components.push_back({{"type", "RigidBody"}, {"mass", mass}, {"gravityScale", 0}});
    components.push_back({{"type", "CircleCollider"}, {"radius", 0.2}});
    return {{"name", name}, {"tag", "Enemy"}, {"position", {at.x, at.y}}, {"components", components}};
}

// The partner is a path in the scene, such as "@Man/Torso", where "@" marks a reference to another
// object.
Json Hinge(const std::string& partner) {
    return {{"type", "HingeJoint"}, {"connectedBody", partner}};
}

Json Line() {
    return {{"type", "LineRenderer"}};
}

// The flag decides whether the limb comes off at death; the death tests build one arm of each
// sort.
Json Limb(bool breaks) {
    return {{"type", "StickPart"}, {"breakJointOnDeath", breaks}};
}

// Gives an array of two components, so it has to be merged with Joined; pushed as it is, it would
// become a single nested entry.
Json Combat(const std::string& kind) {
    return Json::array({{{"type", "DamageReceiver"}, {"body_part", kind}}, {{"type", "DamageDealer"}}});
}

Json Joined(Json components, const Json& more) {
    // Appends one by one to keep the list flat.
    for (const Json& component : more) {
        components.push_back(component);
    }
    return components;
}

} // namespace

// The health rule, read through the health bar as the player sees it.
struct HealthCase {
    // The value passed to SetCurhp on a fighter with a maximum of 100.
    float written;
    float health;
    bool dead;
    // Health divided by the maximum: 0.01 of 100 fills 0.0001. It is not capped, so 200 gives 2.
    float barFill;
};

class StickManHealth : public FighterFixture, public ::testing::WithParamInterface<HealthCase> {};

TEST_P(StickManHealth, WritingHealthKeepsItAboveZeroAndKillsAtZero) {
    LoadObjects(
        Json::array({{{"name", "Bar"}, {"components", {{{"type", "HPIndicator"}}}}},
                     {{"name", "Man"},
                      {"components", {{{"type", "StickMan"}, {"maxHP", 100}, {"_hpIndicator", "@Bar"}}}}}}));
    RunFrames(1);
    auto& man = Get<Game::StickMan>("Man");
    // Health must have been filled from maxHP by now. If it were not, the cases that write 100 or
    // less would prove little, so the test stops here.
    ASSERT_EQ(man.curhp(), 100.0f);

    // No frame follows, so health, the dead flag and the bar all have to be updated within this
    // call.
    man.SetCurhp(GetParam().written);

    EXPECT_FLOAT_EQ(man.curhp(), GetParam().health);
    EXPECT_EQ(man.dead(), GetParam().dead);
    EXPECT_FLOAT_EQ(Get<Game::HPIndicator>("Bar").HPValue, GetParam().barFill);
}

// Zero, a negative number and not-a-number all end as zero health and death, while 0.01 still
// lives. Not-a-number needs its own case because it compares false with everything, so a plain "at
// or below zero" test would let it through.
INSTANTIATE_TEST_SUITE_P(
    Values, StickManHealth,
    ::testing::Values(HealthCase{0.0f, 0.0f, true, 0.0f}, HealthCase{-5.0f, 0.0f, true, 0.0f},
                      HealthCase{0.01f, 0.01f, false, 0.0001f}, HealthCase{100.0f, 100.0f, false, 1.0f},
                      HealthCase{200.0f, 200.0f, false, 2.0f},
                      HealthCase{std::numeric_limits<float>::quiet_NaN(), 0.0f, true, 0.0f}),
    [](const auto& each) { return "Written" + TestSupport::NumberName(each.param.written); });

// A fighter with a breaking and a lasting limb, a weapon in the breaking hand and the computer steering it.
class StickManDeath : public FighterFixture {
protected:
    void SetUp() override {
        FighterFixture::SetUp();
        // The weapon hangs on the arm in three ways: as its child, by a hinge, and through the
        // L_Weapon slot of the fighter. Death has to undo them all.
        Json weapon = Part("Stick", {0, -0.5f},
                           {{{"type", "Weapon"}},
                            Hinge("@Man/L_Arm"),
                            {{"type", "DamageDealer"}, {"damager_type", "stick"}}},
                           0.3f);
        Json left = Part("L_Arm", {-1, 1},
                         Joined(Json::array({Hinge("@Man/Torso"), Line(), Limb(true)}), Combat("hand")));
        left["children"] = Json::array({weapon});
        // Differs from the left arm in its place, its flag and having no weapon, so it shows what
        // death leaves alone.
        Json right = Part("R_Arm", {1, 1},
                          Joined(Json::array({Hinge("@Man/Torso"), Line(), Limb(false)}), Combat("hand")));
        Json torso = Part("Torso", {0, 1}, Joined(Json::array({{{"type", "EnemyAI"}}}), Combat("torso")));
        LoadObjects(Json::array({{{"name", "Man"},
                                  {"tag", "Enemy"},
                                  {"components", {{{"type", "StickMan"}, {"L_Weapon", "@Man/L_Arm/Stick"}}}},
                                  {"children", {torso, left, right}}}}));
        RunFrames(2);
    }
};

TEST_F(StickManDeath, BreaksTheLimbsThatBreakAndMakesEveryPartInert) {
    Get<Game::StickMan>("Man").SetCurhp(0.0f);

    // Checked before any frame has run: a dying fighter may neither take nor deal damage in the
    // rest of the current frame.
    for (auto* receiver : Find("Man").GetComponentsInChildren<Game::DamageReceiver>()) {
        EXPECT_FALSE(receiver->active) << receiver->Object().Name();
    }
    for (auto* dealer : Find("Man").GetComponentsInChildren<Game::DamageDealer>()) {
        EXPECT_FALSE(dealer->active) << dealer->Object().Name();
    }
    EXPECT_FALSE(PartOf<Game::EnemyAI>("Man", "Torso").Enabled());

    // Breaking the joint, hiding the line and the throw are given one frame to take effect.
    RunFrames(1);
    EXPECT_FALSE(PartOf<Engine::LineRenderer>("Man", "L_Arm").visible);
    EXPECT_FALSE(PartOf<Engine::HingeJoint>("Man", "L_Arm").IsConnected());
    // Thrown away from the fighter's centre, which lies below the arms.
    const Engine::Vector2 velocity = PartOf<Engine::RigidBody>("Man", "L_Arm").Velocity();
    // The arm sits at (-1, 1) from the fighter's origin, so a push away from it goes left and up.
    EXPECT_LT(velocity.x, 0.0f);
    EXPECT_GT(velocity.y, 0.0f);

    EXPECT_TRUE(PartOf<Engine::LineRenderer>("Man", "R_Arm").visible);
    EXPECT_TRUE(PartOf<Engine::HingeJoint>("Man", "R_Arm").IsConnected());
    // Without gravity the lasting arm has no reason to move, so nearly no speed shows that the
    // throw spared it.
    EXPECT_LT(PartOf<Engine::RigidBody>("Man", "R_Arm").Velocity().Length(), 1e-3f);
}

TEST_F(StickManDeath, ARagdollThePhysicsWatchdogCannotMendDies) {
    // The faults provoked below are logged, so the echo is kept quiet while they happen.
    Engine::Log::SetEcho(false);
    auto& torso = PartOf<Engine::RigidBody>("Man", "Torso");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Not-a-number spreads through the joints to the other parts, which makes it a fault of the
    // whole ragdoll. The same fault is put in twice, as only a repeat is meant to kill.
    torso.SetVelocity({nan, nan});
    RunFrames(1);
    EXPECT_FALSE(Get<Game::StickMan>("Man").Dead) << "the first fault is mended";
    torso.SetVelocity({nan, nan});
    RunFrames(1);
    EXPECT_TRUE(Get<Game::StickMan>("Man").Dead);
    // Even the fatal fault has to leave a usable position, since the dead body stays in the scene
    // for a while.
    EXPECT_TRUE(std::isfinite(torso.Position().x) && std::isfinite(torso.Position().y));
    EXPECT_TRUE(Engine::Log::Contains("again; its ragdoll was stopped"));
    // The checks above are EXPECTs, which carry on after a failure, so the echo comes back on
    // either way. An ASSERT would skip this line.
    Engine::Log::SetEcho(true);
}

TEST_F(StickManDeath, HeldWeaponFallsFreeAndOutlivesTheBody) {
    // Taken before death, while the stick still hangs on the arm. The address is compared at the
    // end to show that the same object survived, not a copy.
    Engine::SceneObject& stick = Find("Stick");
    Get<Game::StickMan>("Man").SetDead(true);

    // The weapon has to leave the hierarchy within the call; as a child of the arm it would be
    // removed together with the body.
    EXPECT_EQ(stick.Parent(), nullptr);
    EXPECT_FALSE(stick.GetComponent<Game::Weapon>()->picked());
    EXPECT_FALSE(Get<Game::StickMan>("Man").L_Weapon);

    // The two waits bracket the removal: the body is still there after 4.9 s and gone after 5.1 s.
    RunFor(4.9);
    EXPECT_NE(GetScene().FindObject("Man"), nullptr);
    RunFor(0.2);
    EXPECT_EQ(GetScene().FindObject("Man"), nullptr);
    EXPECT_EQ(GetScene().FindObject("Stick"), &stick);
}

TEST_F(StickManDeath, DiesOnlyOnce) {
    auto& man = Get<Game::StickMan>("Man");
    man.SetCurhp(0.0f);
    RunFrames(1);
    // The speed after the first throw is the yardstick for the second attempt.
    const Engine::Vector2 thrown = PartOf<Engine::RigidBody>("Man", "L_Arm").Velocity();

    // Both ways to die are tried again, by health and by the flag. The negative write must also
    // leave health at zero.
    man.SetCurhp(-10.0f);
    man.SetDead(true);
    RunFrames(1);

    // A second death would throw the limb again, twice as hard.
    EXPECT_LE(PartOf<Engine::RigidBody>("Man", "L_Arm").Velocity().Length(), thrown.Length() + 1e-3f);
    EXPECT_EQ(man.curhp(), 0.0f);
}

class StickManVerdict : public FighterFixture {};

TEST_F(StickManVerdict, DeathOfTheLastEnemyWinsTheLevel) {
    // The two fighters differ only in name and steering. Both torsos even carry the tag "Enemy",
    // so the level cannot tell the sides apart by that.
    const auto fighter = [](const std::string& name, const std::string& steering) {
        return Json{{"name", name},
                    {"components", {{{"type", "StickMan"}}}},
                    {"children", {Part("Torso", {0, 0}, {{{"type", steering}}})}}};
    };
    LoadObjects(Json::array({{{"name", "Level"}, {"components", {{{"type", "LevelManager"}}}}},
                             fighter("Hero", "PlayerController"),
                             fighter("Man", "EnemyAI")}));
    RunFrames(2);

    Get<Game::StickMan>("Man").SetCurhp(0.0f);

    // Read without another frame, so the level is told of the death within the SetCurhp call.
    EXPECT_TRUE(Get<Game::LevelManager>("Level").Completed);
    EXPECT_TRUE(Get<Game::LevelManager>("Level").IsWin);
}

// What creation does to a fighter's looks and masses, by the head flag, the fighter's scale and the style.
struct CreationCase {
    // Lets the head take part in creation at all: it gates both its tint and the scaling of its
    // mass.
    bool colorizeHead;
    float scale;
    int backgroundStyle;
};

class StickManCreation : public FighterFixture, public ::testing::WithParamInterface<CreationCase> {};

TEST_P(StickManCreation, TintsAndWeighsThePartsItMay) {
    const CreationCase& given = GetParam();
    // Set before loading, since the colour is picked at creation and no frame runs before the
    // checks.
    Game::GameData::Instance()->backgroundStyle = given.backgroundStyle;
    // The names refer to the background each colour is for; the values are just two tints that are
    // easy to tell apart.
    const Engine::Color dark{1, 0, 0, 1};
    const Engine::Color white{0, 0, 1, 1};
    LoadObjects(Json::array(
        {{{"name", "Man"},
          {"scale", given.scale},
          {"components",
           {{{"type", "StickMan"},
             {"colorOnDark", {dark.r, dark.g, dark.b, dark.a}},
             {"colorOnWhite", {white.r, white.g, white.b, white.a}},
             {"colorizeHead", given.colorizeHead},
             {"colorizeBody", true}}}},
          {"children",
           {Part("Head", {0, 1}, {{{"type", "SpriteRenderer"}}, Hinge("@Man/Body"), Limb(true)}, 1.0f),
            Part("Body", {0, 0}, {Line(), Limb(true)}, 2.0f)}}}}));

    // Style 0 takes colorOnDark. Styles 1 and 2 both take colorOnWhite, which is why the cases
    // include each of them.
    const Engine::Color tint = given.backgroundStyle == 0 ? dark : white;
    EXPECT_EQ(Get<Game::StickMan>("Man").colorizeColor, tint);
    EXPECT_EQ(PartOf<Engine::LineRenderer>("Man", "Body").startColor, tint);
    EXPECT_EQ(PartOf<Engine::LineRenderer>("Man", "Body").endColor, tint);
    // Width and mass follow the fighter's scale: at 0.5 the line is 0.155 wide and the body of
    // mass 2 weighs 1.
    EXPECT_FLOAT_EQ(PartOf<Engine::LineRenderer>("Man", "Body").startWidth, 0.31f * given.scale);
    EXPECT_FLOAT_EQ(PartOf<Engine::RigidBody>("Man", "Body").Mass(), 2.0f * given.scale);

    EXPECT_EQ(PartOf<Engine::SpriteRenderer>("Man", "Head").color,
              given.colorizeHead ? tint : Engine::Color{});
    // At scale 0.5 a tinted head weighs 0.5, while a plain one keeps its 1.
    EXPECT_FLOAT_EQ(PartOf<Engine::RigidBody>("Man", "Head").Mass(), given.colorizeHead ? given.scale : 1.0f);
}

// Plain and tinted heads are each tried at both scales, since at scale 1 a scaled mass and an
// untouched one look the same.
INSTANTIATE_TEST_SUITE_P(Cases, StickManCreation,
                         ::testing::Values(CreationCase{false, 1.0f, 0}, CreationCase{true, 1.0f, 0},
                                           CreationCase{false, 0.5f, 1}, CreationCase{true, 0.5f, 2}),
                         [](const auto& each) {
                             return std::string(each.param.colorizeHead ? "TintedHead" : "PlainHead") +
                                    "Scale" + TestSupport::NumberName(each.param.scale) + "Style" +
                                    std::to_string(each.param.backgroundStyle);
                         });

// Only the two weapon hands have slots; any other arm leaves both as they were.
struct PickUpCase {
    const char* arm;
    bool left;
    bool right;
};

class StickManPickUp : public FighterFixture, public ::testing::WithParamInterface<PickUpCase> {};

// The arm is a separate object, not a child of the fighter, so the slot can be chosen only by the
// name of the object passed in.
TEST_P(StickManPickUp, RecordsTheWeaponInTheSlotOfItsHand) {
    LoadObjects(Json::array({{{"name", "Man"}, {"components", {{{"type", "StickMan"}}}}},
                             {{"name", GetParam().arm}},
                             {{"name", "Stick"}, {"components", {{{"type", "Weapon"}}}}}}));
    auto& man = Get<Game::StickMan>("Man");

    man.PickUp(&Get<Game::Weapon>("Stick"), Find(GetParam().arm));

    // Both slots are checked in each case, so a weapon recorded in the wrong hand, or in both,
    // fails as well.
    EXPECT_EQ(static_cast<bool>(man.L_Weapon), GetParam().left);
    EXPECT_EQ(static_cast<bool>(man.R_Weapon), GetParam().right);
}

// The last three names rule out loose matching: "L_Arm2" starts like a hand, and "Arm" and
// "UpperArm" share its ending, yet none of them fills a slot.
INSTANTIATE_TEST_SUITE_P(Arms, StickManPickUp,
                         ::testing::Values(PickUpCase{"L_Arm", true, false}, PickUpCase{"R_Arm", false, true},
                                           PickUpCase{"Arm", false, false},
                                           PickUpCase{"L_Arm2", false, false},
                                           PickUpCase{"UpperArm", false, false}),
                         [](const auto& each) { return TestSupport::TestName(each.param.arm); });

} // namespace FighterTests
