/*
 * Drops crates and capsules onto a floor in a small physics scene and checks which contact events
 * reach which object, in which step and with what data. ContactLog components store the events,
 * Stage builds the floor and a crate, and PhysicsFixture runs the steps. The usual order is build,
 * set fields, Spawn, Step, then read the logs, because built objects take no part in the scene
 * until Spawn hands them over. Events are handed out after the world's own step has returned, so a
 * test can count whole steps and a handler may alter the world.
 */
#include "engine/physics/Contact.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/ContactStay.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RigidBody.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace {

using namespace Engine;
using PhysicsTests::PhysicsFixture;

enum class Kind { Begin, Stay, End };

class ContactLog : public Component {
public:
    void OnContactBegin(const Contact& contact) override { Record(Kind::Begin, contact); }
    void OnContactStay(const Contact& contact) override { Record(Kind::Stay, contact); }
    void OnContactEnd(const Contact& contact) override { Record(Kind::End, contact); }

    int Count(Kind kind) const {
        int count = 0;
        for (const auto& [recorded, contact] : events) {
            count += recorded == kind ? 1 : 0;
        }
        return count;
    }
    // The reference points into events, so read it before stepping again: a new event may make the
    // vector move its storage. When no event of that kind was recorded this throws, which fails
    // the test instead of reading a contact that isn't there.
    const Contact& First(Kind kind) const {
        for (const auto& [recorded, contact] : events) {
            if (recorded == kind) {
                return contact;
            }
        }
        throw std::logic_error("no such contact");
    }

    // The step each event arrived after, to tell which arrived together.
    std::vector<uint64_t> EventSteps(Kind kind) const {
        std::vector<uint64_t> found;
        for (size_t i = 0; i < events.size(); ++i) {
            if (events[i].first == kind) {
                found.push_back(steps[i]);
            }
        }
        return found;
    }

    const Time* clock = nullptr;
    // events and steps grow together in Record, so entry i of one belongs to entry i of the other.
    // Add to them through Record, or EventSteps will pair events with the wrong steps.
    std::vector<std::pair<Kind, Contact>> events;
    std::vector<uint64_t> steps;
    std::function<void(const Contact&)> onBegin;

private:
    void Record(Kind kind, const Contact& contact) {
        events.emplace_back(kind, contact);
        // The fixture raises physicsSteps after handing out the contacts, so events of the same
        // step share a number. A log without a clock records 0.
        steps.push_back(clock ? clock->physicsSteps : 0);
        // The event is stored before the handler runs, so a handler that looks into this log
        // already finds it there.
        if (kind == Kind::Begin && onBegin) {
            onBegin(contact);
        }
    }
};

// Hears stays like the game's sound controller; every other component is spared them.
const bool contactLogListens = (ListenToContactStay<ContactLog>(), true);

// A floor, and a crate whose shape sits on a child object so its events reach both the child and the
// body's object.
struct Stage {
    // Leaves the floor unspawned so that a test can still change its fields, as the trigger test
    // does. The floor is 1 high and centred on y = 0, so its top lies at 0.5.
    Stage() {
        floorObject = fx.Build("Floor");
        floor = floorObject->AddComponent<BoxCollider>();
        floor->size = {10.0f, 1.0f};
        floorLog = Log(*floorObject);
    }

    ContactLog* Log(SceneObject& object) {
        auto* log = object.AddComponent<ContactLog>();
        log->clock = &fx.time;
        return log;
    }

    // The body is on the crate and the box on its child, so one landing has two receivers on this
    // side. At rest the crate's centre is near y = 1: 0.5 for the floor's top and 0.5 for half the
    // box. Call Spawn afterwards.
    void BuildCrate(Vector2 position) {
        crateObject = fx.Build("Crate", position);
        crate = crateObject->AddComponent<RigidBody>();
        crateLog = Log(*crateObject);
        SceneObject* shell = fx.Build("Shell", {}, crateObject);
        shellCollider = shell->AddComponent<BoxCollider>();
        shellLog = Log(*shell);
    }

    // Ends the crate's contact by carrying it off: 20 units per second for 10 steps of 0.02 s is
    // about 4 units up. Gravity stays off afterwards. The crate must be set and spawned.
    void Lift() {
        fx.physics.SetGravity({});
        crate->SetVelocity({0.0f, 20.0f});
        fx.Step(10);
    }

    PhysicsFixture fx;
    SceneObject* floorObject = nullptr;
    BoxCollider* floor = nullptr;
    ContactLog* floorLog = nullptr;
    SceneObject* crateObject = nullptr;
    RigidBody* crate = nullptr;
    ContactLog* crateLog = nullptr;
    BoxCollider* shellCollider = nullptr;
    ContactLog* shellLog = nullptr;
};

TEST(ContactTest, FallingBodyLandsOnceStaysEveryStepAndEndsWhenItLeaves) {
    Stage s;
    s.BuildCrate({0.0f, 3.0f});
    s.fx.Spawn();
    // The underside of the crate falls from 2.5 to 0.5, which takes about 0.63 s or 32 steps, so
    // roughly 68 steps are left for resting on the floor.
    s.fx.Step(100);

    EXPECT_NEAR(s.crate->Position().y, 1.0f, 0.05f);
    for (const ContactLog* log : {s.crateLog, s.shellLog, s.floorLog}) {
        EXPECT_EQ(log->Count(Kind::Begin), 1);
        EXPECT_EQ(log->Count(Kind::End), 0);
    }
    const Contact& landed = s.crateLog->First(Kind::Begin);
    // This log sits on the body's object, yet the contact names the child's box as the collider.
    // The floor has a collider but no RigidBody component, hence the empty otherBody below.
    EXPECT_EQ(landed.collider.Get(), s.shellCollider);
    EXPECT_EQ(landed.otherCollider.Get(), s.floor);
    EXPECT_EQ(landed.otherObject.Get(), s.floorObject);
    EXPECT_FALSE(landed.otherBody);
    EXPECT_FALSE(landed.points.empty());
    EXPECT_NEAR(landed.normal.y, -1.0f, 1e-3f);
    EXPECT_GT(landed.relativeVelocity.y, 1.0f) << "the floor comes up at the falling crate";

    // The same landing told from the floor's side: own and other swap places, and the normal and
    // the relative velocity change sign.
    const Contact& hit = s.floorLog->First(Kind::Begin);
    EXPECT_EQ(hit.otherBody.Get(), s.crate);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    EXPECT_LT(hit.relativeVelocity.y, -1.0f);

    const int stays = s.floorLog->Count(Kind::Stay);
    EXPECT_GT(stays, 0);
    EXPECT_LT(s.floorLog->EventSteps(Kind::Begin).front(), s.floorLog->EventSteps(Kind::Stay).front())
        << "no stay in the step of the begin";
    s.fx.Step();
    EXPECT_EQ(s.floorLog->Count(Kind::Stay), stays + 1);
    EXPECT_FALSE(s.floorLog->events.back().second.points.empty()) << "stays carry fresh points";

    s.Lift();
    for (const ContactLog* log : {s.crateLog, s.shellLog, s.floorLog}) {
        EXPECT_EQ(log->Count(Kind::Begin), 1);
        EXPECT_EQ(log->Count(Kind::End), 1);
        EXPECT_EQ(log->events.back().first, Kind::End);
    }
}

// Begins and ends are counted per pair of colliders, however many points touch. The floor's log
// does the counting, since the bodies built here carry none. Each case must set crate, because
// Lift pushes it.
TEST(ContactTest, ShapesAggregatePerColliderPair) {
    struct Case {
        const char* name;
        std::function<void(Stage&)> build;
        int pairs;
    };
    const std::vector<Case> cases = {
        {"a lying capsule is three fixtures but one collider",
         [](Stage& s) {
             s.crateObject = s.fx.Build("Capsule", {0.0f, 1.0f});
             s.crate = s.crateObject->AddComponent<RigidBody>();
             auto* capsule = s.crateObject->AddComponent<CapsuleCollider>();
             capsule->size = {2.0f, 0.5f};
             capsule->direction = CapsuleDirection::Horizontal;
         },
         1},
        {"two boxes on one body are two colliders",
         [](Stage& s) {
             // Only 0.05 above the resting height of 1, so both boxes land flat and well within
             // the 60 steps.
             s.crateObject = s.fx.Build("Pair", {0.0f, 1.05f});
             s.crate = s.crateObject->AddComponent<RigidBody>();
             s.fx.Build("Left", {-1.0f, 0.0f}, s.crateObject)->AddComponent<BoxCollider>();
             s.fx.Build("Right", {1.0f, 0.0f}, s.crateObject)->AddComponent<BoxCollider>();
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage s;
        c.build(s);
        s.fx.Spawn();
        s.fx.Step(60);
        EXPECT_EQ(s.floorLog->Count(Kind::Begin), c.pairs);
        s.Lift();
        EXPECT_EQ(s.floorLog->Count(Kind::End), c.pairs);
    }
}

// The handler breaks a joint, changes a body's type, takes away the floor's shapes and adds a
// body. That works because DispatchContacts calls it once physics.Step has returned; sent from
// inside the step, the same calls would change the world while it is being solved.
TEST(ContactTest, HandlersMayChangeTheWorldBecauseContactsArriveAfterTheStep) {
    Stage s;
    s.BuildCrate({0.0f, 3.0f});
    SceneObject* pendulum = s.fx.Build("Pendulum", {20.0f, 5.0f});
    pendulum->AddComponent<RigidBody>();
    pendulum->AddComponent<CircleCollider>();
    auto* hinge = pendulum->AddComponent<HingeJoint>();
    hinge->anchor = {-1.0f, 0.0f};
    s.fx.Spawn();
    ASSERT_TRUE(hinge->IsConnected());

    RigidBody* spawned = nullptr;
    // Captures the test's locals by reference, so it must not run after they are gone. Here it
    // runs inside Step(100).
    s.crateLog->onBegin = [&](const Contact& contact) {
        hinge->SetEnabled(false);
        s.crate->SetKinematic(true);
        contact.otherCollider->SetEnabled(false);
        SceneObject* object = s.fx.scene.CreateObject("Spawned");
        object->SetPosition({-20.0f, 0.0f});
        spawned = object->AddComponent<RigidBody>();
        object->AddComponent<CircleCollider>();
    };
    s.fx.Step(100);

    EXPECT_EQ(s.crateLog->Count(Kind::Begin), 1);
    EXPECT_EQ(s.crateLog->Count(Kind::End), 1) << "switching the floor off ends the contact";
    EXPECT_FALSE(hinge->IsConnected());
    EXPECT_TRUE(s.crate->IsKinematic());
    EXPECT_EQ(s.floor->FixtureCount(), 0u);
    ASSERT_NE(spawned, nullptr);
    // The crate lands after about 32 steps, which leaves the new body more than 60; from y = 0 it
    // needs about 23 to pass -1. At x = -20 it is clear of the floor, which spans -5 to 5.
    EXPECT_LT(spawned->Position().y, -1.0f) << "the body made in the handler falls";
}

TEST(ContactTest, IgnoringAnExistingContactEndsItAndUndoingLetsItBeginAgain) {
    Stage s;
    s.BuildCrate({0.0f, 1.2f});
    s.fx.Spawn();
    s.fx.Step(30);
    ASSERT_EQ(s.floorLog->Count(Kind::Begin), 1);

    s.fx.physics.IgnoreCollision(s.shellCollider, s.floor);
    // Asked with the colliders the other way round, because an ignored pair has no order.
    EXPECT_TRUE(s.fx.physics.IsIgnoring(s.floor, s.shellCollider));
    s.fx.Step();
    EXPECT_EQ(s.floorLog->Count(Kind::End), 1);
    EXPECT_EQ(s.shellLog->Count(Kind::End), 1);
    s.fx.Step(3);
    EXPECT_EQ(s.floorLog->Count(Kind::Begin), 1) << "no contact while ignored";

    s.fx.physics.IgnoreCollision(s.shellCollider, s.floor, false);
    EXPECT_FALSE(s.fx.physics.IsIgnoring(s.shellCollider, s.floor));
    // In the four ignored steps the crate sinks only about 0.04, so the boxes still overlap when
    // the pair is allowed again and a second begin comes without a new fall.
    s.fx.Step(3);
    EXPECT_EQ(s.floorLog->Count(Kind::Begin), 2);
    EXPECT_EQ(s.shellLog->Count(Kind::Begin), 2);
}

TEST(ContactTest, TriggersReportWithoutStopping) {
    Stage s;
    s.floor->isTrigger = true;
    s.BuildCrate({0.0f, 2.0f});
    s.fx.Spawn();
    // Free fall for 60 steps, or 1.2 s, covers about 7.2, from y = 2 to about -5. That is enough
    // for the crate to enter the floor and leave it below.
    s.fx.Step(60);

    EXPECT_LT(s.crate->Position().y, -2.0f);
    ASSERT_EQ(s.crateLog->Count(Kind::Begin), 1);
    EXPECT_TRUE(s.crateLog->First(Kind::Begin).isTrigger);
    EXPECT_TRUE(s.floorLog->First(Kind::Begin).isTrigger);
    EXPECT_EQ(s.crateLog->Count(Kind::End), 1);
}

TEST(ContactTest, RemovedCollidersHearNothingMore) {
    Stage s;
    s.BuildCrate({0.0f, 1.2f});
    s.fx.Spawn();
    s.fx.Step(30);
    ASSERT_EQ(s.floorLog->Count(Kind::Begin), 1);

    s.fx.scene.Remove(s.crateObject);
    // The removal takes effect here, not in Remove. Don't use the crate's pointers in s after
    // this; the checks below read the floor's log alone.
    s.fx.EndFrame();
    s.fx.Step(5);
    EXPECT_EQ(s.floorLog->Count(Kind::End), 0) << "the end would name a collider that is gone";
    EXPECT_EQ(s.floorLog->events.back().first, Kind::Stay);
    EXPECT_EQ(s.fx.physics.BodyCount(), 1u) << "only the floor's own static body is left";
}

} // namespace

namespace {

// Hears begins and ends only, like most of the game's components.
class BeginEndLog : public Component {
public:
    void OnContactBegin(const Contact&) override { ++begins; }
    // Overridden so that a stay sent by mistake would be counted. This class is not passed to
    // ListenToContactStay, so the count has to remain 0.
    void OnContactStay(const Contact&) override { ++stays; }
    void OnContactEnd(const Contact&) override { ++ends; }
    int begins = 0;
    int stays = 0;
    int ends = 0;
};

TEST(ContactTest, StaysReachOnlyTheClassesThatListenAndOnlyPairsWithOne) {
    Stage s;
    s.BuildCrate({0.0f, 3.0f});
    auto* quiet = s.crateObject->AddComponent<BeginEndLog>();
    // A second crate with no listener on it or on the floor's side would be measured for nothing.
    SceneObject* other = s.fx.Build("Other", {4.0f, 3.0f});
    other->AddComponent<RigidBody>();
    other->AddComponent<BoxCollider>();
    auto* otherQuiet = other->AddComponent<BeginEndLog>();
    s.fx.Spawn();
    s.fx.Step(100);

    EXPECT_EQ(quiet->begins, 1);
    EXPECT_EQ(quiet->stays, 0) << "a class that never said it listens hears no stays";
    EXPECT_GT(s.crateLog->Count(Kind::Stay), 50) << "the listener on the same object still hears them";
    EXPECT_EQ(otherQuiet->begins, 1);
    EXPECT_EQ(otherQuiet->stays, 0);
    // The floor's log listens, so it hears the stays of both crates.
    EXPECT_GT(s.floorLog->Count(Kind::Stay), 2 * 50);
}

TEST(ContactTest, CollidersOfOneGroupPassThroughEachOtherAndStillMeetTheRest) {
    Stage s;
    const int group = s.fx.physics.NewCollisionGroup();
    EXPECT_NE(s.fx.physics.NewCollisionGroup(), group) << "every fighter gets a group of its own";
    SceneObject* upper = s.fx.Build("Upper", {0.0f, 3.0f});
    upper->AddComponent<RigidBody>();
    auto* upperBox = upper->AddComponent<BoxCollider>();
    SceneObject* lower = s.fx.Build("Lower", {0.0f, 1.5f});
    lower->AddComponent<RigidBody>();
    auto* lowerBox = lower->AddComponent<BoxCollider>();
    s.fx.Spawn();
    // Set after Spawn, so the group has to reach shapes that already exist.
    upperBox->SetCollisionGroup(group);
    lowerBox->SetCollisionGroup(group);
    s.fx.Step(100);

    // Both rest on the floor, one inside the other.
    EXPECT_NEAR(upper->Position().y, 1.0f, 0.05f);
    EXPECT_NEAR(lower->Position().y, 1.0f, 0.05f);
    // A stack would also make two contacts, floor to lower and lower to upper, but would hold the
    // upper crate near y = 2. The heights above rule that out, and a third contact here would mean
    // the crates touch each other.
    EXPECT_EQ(s.fx.physics.TouchingContacts(), 2u);
    EXPECT_GE(s.fx.physics.Stats().contactsPeak, 2u);
}

TEST(ContactTest, ACapsuleIsOneRoundedShapeThatRollsOffAnEdge) {
    Stage s;
    SceneObject* rod = s.fx.Build("Rod", {0.0f, 2.0f});
    // Lays the capsule's length of 2 along the floor. Standing upright it would rest near y = 1.5
    // instead of 0.7, so the height also shows that the turn was applied.
    rod->SetLocalRotation(90.0f);
    rod->AddComponent<RigidBody>();
    auto* capsule = rod->AddComponent<CapsuleCollider>();
    capsule->size = {0.4f, 2.0f};
    s.fx.Spawn();
    EXPECT_EQ(capsule->FixtureCount(), 1u);
    s.fx.Step(100);
    // Lying on its side it rests on its full radius, as a capsule does, not on a core of its own.
    EXPECT_NEAR(rod->Position().y, 0.5f + 0.2f, 0.02f);
}

} // namespace
