/*
 * Follows a weapon through being held, swung, dropped, touched and taken again. Start loads a
 * scene with a holder and keeps a pointer to the weapon in its right hand, so it must run before
 * the helpers that use that pointer. DropIt and TouchWith then change the state by moving objects
 * and running frames, which lets the physics produce the contacts. The tests read the outcome from
 * the hands, parent, hinge, tags, ignored collisions and report counters. Where the waiting time
 * is not the subject, they write droppedTime directly instead of running frames.
 */
#include "tests/game/ai/FighterJson.h"
#include "tests/support/RuntimeFixture.h"

#include "app/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/combat/DamageDealer.h"
#include "game/fighter/StickMan.h"
#include "game/weapons/Weapon.h"
#include "tests/support/TestNames.h"

#include <algorithm>

namespace {

using Engine::SceneObject;
using Engine::Vector2;
using FighterJson::Json;
using FighterJson::Kinematic;

// Collects the root and its descendants level by level. The list grows while it is walked, so the
// loop uses an index and reads the size afresh each time; iterators could be invalidated by the
// insert.
std::vector<SceneObject*> TreeOf(SceneObject& root) {
    std::vector<SceneObject*> objects{&root};
    for (size_t i = 0; i < objects.size(); ++i) {
        objects.insert(objects.end(), objects[i]->Children().begin(), objects[i]->Children().end());
    }
    return objects;
}

// A big fighter tagged "Red" holding a weapon in its right hand (its arm still, its torso free to be knocked
// about), with no gravity, so only contacts move the weapon once it is dropped.
class WeaponTest : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        App::WireLayers(Engine::ComponentRegistry::Global());
    }

    // Adds the holder behind the given objects, loads the scene and leaves the pointer to its
    // right-hand weapon in the fixture.
    void Start(Json objects, const std::string& weaponTemplate = "Weapon1") {
        const Json torso =
            FighterJson::Part("Torso", "Red", {}, FighterJson::Dynamic,
                              Json::array({{{"type", "DamageReceiver"}, {"body_part", "torso"}}}));
        const Json arm = FighterJson::Part("R_Arm", "Red", {1, 0}, Kinematic);
        objects.push_back(FighterJson::Fighter(
            "Holder", "Red", {}, Json::array({torso, arm}),
            Json::array({{{"type", "StartingWeapon"}, {"weaponTemplate", "template:" + weaponTemplate}}}),
            1.1f));
        Load({{"objects", objects}});
        // Set after the load and before the first frame, so nothing has fallen by the time the
        // weapon is looked up.
        runtime->Physics().SetGravity({});
        RunFrames(2);
        weapon = Fighter("Holder").R_Weapon.Get();
        ASSERT_NE(weapon, nullptr);
    }

    // Splits at the first slash: "Grabber/L_Arm" finds the root "Grabber" and then its child
    // "L_Arm". Without a slash the root itself is returned. The path must exist, because the
    // lookups are dereferenced directly.
    SceneObject& Named(const std::string& path) {
        const size_t slash = path.find('/');
        SceneObject* root = GetScene().FindObject(path.substr(0, slash));
        return slash == std::string::npos ? *root : *root->FindChild(path.substr(slash + 1));
    }
    Game::StickMan& Fighter(const std::string& name) { return *Named(name).GetComponent<Game::StickMan>(); }

    // Drops the weapon where it hangs and takes its former holder out of the way.
    void DropIt() {
        // The drop comes first: until then the weapon is a child of the arm, and moving the holder
        // would involve the weapon too.
        Fighter("Holder").DropWeapons();
        Named("Holder").SetPosition({-30, 0});
    }

    // A body moved by code does not wake what it lands on, and resting bodies meet no one.
    void TouchWith(const std::string& path) {
        Named(path).SetPosition(weapon->Object().Position());
        weapon->body->WakeUp();
        RunFrames(2);
    }

    // Asks about the weapon's main shape alone; other shapes of a composite weapon are not looked
    // at.
    bool Ignores(const std::string& path) {
        return runtime->Physics().IsIgnoring(weapon->MainShape(),
                                             Named(path).GetComponent<Engine::Collider>());
    }

    // A missing key throws, so the counter must already be in the report.
    int Reported(const char* key) const { return runtime->GetReport().Sections().at(key).get<int>(); }

    // Every object of the weapon's tree has the tag, and every dealer on it is armed or not. The weapon keeps
    // its own size in any hand, so its shapes fit its picture.
    void ExpectTree(const std::string& tag, bool armed) const {
        EXPECT_NEAR(weapon->Object().LossyScale().x, 1.0f, 1e-5f);
        const bool composite = weapon->composite;
        for (SceneObject* part : TreeOf(weapon->Object())) {
            // The root is checked for each weapon, but the parts below it just for a composite
            // one.
            if (part == &weapon->Object() || composite) {
                EXPECT_EQ(part->Tag(), tag) << part->Name();
                if (const Game::DamageDealer* dealer = part->GetComponent<Game::DamageDealer>()) {
                    EXPECT_EQ(dealer->active, armed) << part->Name();
                }
            }
        }
    }

    // Not owned: it points into the loaded scene. The same object passes from hand to hand, so the
    // pointer stays in use across a drop and a grab.
    Game::Weapon* weapon = nullptr;
};

// A fighter whose one part is a kinematic left arm. By default it waits 8 units above the holder,
// out of reach until TouchWith moves the arm.
Json Grabber(const std::string& name = "Grabber", Vector2 at = {0, 8}) {
    return FighterJson::Fighter(name, "Blue", at,
                                Json::array({FighterJson::Part("L_Arm", "Blue", {}, Kinematic)}));
}

class EveryWeapon : public WeaponTest, public ::testing::WithParamInterface<const char*> {};

// One weapon goes through all three states, and ExpectTree checks after each that tags and dealers
// changed together: the holder's side and armed, "Weapon" and unarmed, then the new side and
// armed.
TEST_P(EveryWeapon, EntersAHandIsDroppedAndIsTakenByAnotherHand) {
    Start(Json::array({Grabber()}), GetParam());
    // The streamed message is evaluated just on failure, when the log has at least one line, so
    // front() is not called on an empty list.
    EXPECT_EQ(Engine::Log::CountAtLeast(Engine::LogLevel::Warning), 0u)
        << Engine::Log::FormattedLines().front();
    EXPECT_TRUE(weapon->picked());
    EXPECT_EQ(weapon->Object().Parent(), &Named("Holder/R_Arm"));
    EXPECT_TRUE(weapon->joint->IsConnected());
    ExpectTree("Red", true);

    DropIt();
    RunFrames(1);
    EXPECT_FALSE(weapon->picked());
    EXPECT_FALSE(Fighter("Holder").R_Weapon);
    EXPECT_EQ(weapon->Object().Parent(), nullptr);
    EXPECT_FALSE(weapon->joint->IsConnected());
    ExpectTree("Weapon", false);

    // Past the 0.99 seconds that a dropped weapon must lie, so the next touch may grab it.
    weapon->droppedTime = 2.0f;
    TouchWith("Grabber/L_Arm");
    EXPECT_TRUE(weapon->picked());
    EXPECT_EQ(Fighter("Grabber").L_Weapon.Get(), weapon);
    EXPECT_EQ(weapon->Object().Parent(), &Named("Grabber/L_Arm"));
    EXPECT_TRUE(weapon->joint->IsConnected());
    // Held weapon and arm overlap, so their contacts have to be ignored or they would push each
    // other apart.
    EXPECT_TRUE(Ignores("Grabber/L_Arm"));
    ExpectTree("Blue", true);
    // Set down with its hinge point on the arm's pin, turned like the arm.
    const Vector2 pin = weapon->Object().TransformPoint(weapon->Anchor);
    EXPECT_NEAR(Vector2::Distance(pin, Named("Grabber/L_Arm").Position()), 0.0f, 0.05f);
}

// The hand swings a held weapon from one limit of its hinge to the other and back; a dropped one lies still.
TEST_P(EveryWeapon, SwingsToAndFroInTheHandAndNotWhenFree) {
    Start(Json::array(), GetParam());
    Engine::HingeJoint& hinge = *weapon->joint;
    float lowest = 0.0f;
    float highest = 0.0f;
    int turns = 0;
    float last = hinge.JointAngle();
    float lastStep = 0.0f;
    for (int frame = 0; frame < 300; ++frame) {
        RunFrames(1);
        const float angle = hinge.JointAngle();
        const float step = angle - last;
        // A turn is a step against the last real movement. Steps of 3, 0 and -2 count one turn:
        // the pause keeps lastStep at 3, and -2 * 3 is negative.
        turns += step * lastStep < 0.0f ? 1 : 0;
        lastStep = step != 0.0f ? step : lastStep;
        last = angle;
        lowest = std::min(lowest, angle);
        highest = std::max(highest, angle);
    }
    EXPECT_TRUE(hinge.useMotor);
    // The swing has to come within 15 degrees of each limit; with an upper limit of 60 it must
    // pass 45.
    EXPECT_GT(highest, hinge.upperAngle - 15.0f);
    EXPECT_LT(lowest, hinge.lowerAngle + 15.0f);
    EXPECT_GE(turns, 2) << "it should swing back and forth";

    DropIt();
    RunFrames(2);
    EXPECT_FALSE(hinge.useMotor);
}

INSTANTIATE_TEST_SUITE_P(Weapon, EveryWeapon, ::testing::Values("Weapon1", "Weapon2", "Weapon3", "Weapon4"),
                         TestSupport::ByValue());

// The drop here comes from a hit and not from DropIt, so it is counted in the report and
// droppedTime runs by itself from the start.
TEST_F(WeaponTest, AWeaponDroppedOnAHitIsGrabbedOnlyAfterLyingForMoreThan099Seconds) {
    const Json fist = {{"name", "Fist"},
                       {"tag", "Green"},
                       {"position", {8, 0}},
                       {"components",
                        {{{"type", "RigidBody"}, {"bodyType", Kinematic}},
                         {{"type", "BoxCollider"}, {"size", {0.4, 0.4}}},
                         {{"type", "DamageDealer"}, {"damager_type", "hand"}}}}};
    Start(Json::array({Grabber(), fist}));
    // The fist lands on the torso from the right, knocking it away from the arm.
    Named("Fist").SetPosition({0.3f, 0});
    RunFrames(2);
    // Pulled back at once, so the fist cannot touch the free weapon or hit again.
    Named("Fist").SetPosition({8, 0});
    ASSERT_FALSE(weapon->picked());
    EXPECT_FALSE(Fighter("Holder").R_Weapon);
    EXPECT_EQ(weapon->Object().Tag(), "Weapon");
    EXPECT_EQ(Reported("weaponDrops"), 1);
    Named("Holder").SetPosition({-30, 0});

    RunFrames(23);
    // Guards the premise: the frames run so far must still leave the time below the limit, or the
    // touch would prove nothing.
    ASSERT_LT(weapon->droppedTime, 0.99f);
    TouchWith("Grabber/L_Arm");
    EXPECT_FALSE(weapon->picked()) << "a touch at " << weapon->droppedTime << " s bounces off";
    // A touch that comes too early leaves the pair colliding, so the same arm can meet the weapon
    // again later.
    EXPECT_FALSE(Ignores("Grabber/L_Arm"));
    Named("Grabber/L_Arm").SetPosition({0, 8});

    RunFrames(25);
    ASSERT_GT(weapon->droppedTime, 0.99f);
    TouchWith("Grabber/L_Arm");
    EXPECT_TRUE(weapon->picked()) << "a touch at " << weapon->droppedTime << " s grabs";
    EXPECT_EQ(Fighter("Grabber").L_Weapon.Get(), weapon);
    EXPECT_EQ(weapon->droppedTime, 0.0f);
    // The early touch must not have been counted as a grab.
    EXPECT_EQ(Reported("weaponGrabs"), 1);
}

// The bystander's torso is ignored after the first touch. The grab must undo that and empty
// ignoredColls, while the new holder's arm is ignored without being in that list.
TEST_F(WeaponTest, AGrabForgivesTheShapesPassedWhileFreeAndIgnoresTheHoldersOwn) {
    const Json bystander = FighterJson::Fighter(
        "Bystander", "Blue", {0, -8}, Json::array({FighterJson::Part("Torso", "Blue", {}, Kinematic)}));
    Start(Json::array({Grabber(), bystander}));
    DropIt();
    weapon->droppedTime = 2.0f;
    TouchWith("Bystander/Torso");
    EXPECT_TRUE(Ignores("Bystander/Torso"));
    TouchWith("Grabber/L_Arm");
    ASSERT_TRUE(weapon->picked());
    EXPECT_FALSE(Ignores("Bystander/Torso"));
    EXPECT_TRUE(weapon->ignoredColls.empty());
    EXPECT_TRUE(Ignores("Grabber/L_Arm"));
}

// What meets the free weapon, the path of the part that touches it, and whether its fighter is
// dead.
struct TouchCase {
    const char* name;
    Json toucher;
    const char* touching;
    bool dead;
    // A free weapon passes through what it may not rest on or be taken by after the first touch.
    bool passesThrough;
};

class FreeWeaponTouch : public WeaponTest, public ::testing::WithParamInterface<TouchCase> {};

// The weapon stays free in each case; what differs is whether the pair collides afterwards.
TEST_P(FreeWeaponTouch, IsTakenOnlyByAFreeLivingArm) {
    const TouchCase& given = GetParam();
    Start(Json::array({given.toucher}));
    if (given.dead) {
        // Needs a fighter named "Other", which the one case with this flag supplies.
        Fighter("Other").Dead = true;
    }
    RunFrames(2);
    DropIt();
    weapon->droppedTime = 2.0f;
    TouchWith(given.touching);
    EXPECT_FALSE(weapon->picked());
    EXPECT_EQ(weapon->Object().Tag(), "Weapon");
    EXPECT_EQ(Ignores(given.touching), given.passesThrough);
}

// Its left hand already has a weapon, so that arm is living but not free.
Json Holding(const std::string& arm) {
    return FighterJson::Fighter(
        "Other", "Blue", {0, 8}, Json::array({FighterJson::Part(arm, "Blue", {}, Kinematic)}),
        Json::array(
            {{{"type", "StartingWeapon"}, {"weaponTemplate", "template:Weapon1"}, {"leftHand", true}}}));
}

// The dead arm and the wall keep colliding with the weapon; the torso, the occupied arm and the
// arm without a fighter are passed through.
INSTANTIATE_TEST_SUITE_P(
    Weapon, FreeWeaponTouch,
    ::testing::Values(
        TouchCase{"ATorso",
                  FighterJson::Fighter("Other", "Blue", {0, 8},
                                       Json::array({FighterJson::Part("Torso", "Blue", {}, Kinematic)})),
                  "Other/Torso", false, true},
        TouchCase{"ADeadArm", Grabber("Other"), "Other/L_Arm", true, false},
        TouchCase{"AnArmThatHoldsAWeapon", Holding("L_Arm"), "Other/L_Arm", false, true},
        TouchCase{"AnArmOfNoFighter", FighterJson::Part("LooseArm", "Blue", {0, 8}, Kinematic), "LooseArm",
                  false, true},
        TouchCase{"AWall", FighterJson::Part("Floor", "Wall", {0, 8}, FighterJson::Static), "Floor", false,
                  false}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
