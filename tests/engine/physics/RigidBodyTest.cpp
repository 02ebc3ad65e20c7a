/*
 * Tests how a rigid body keeps its mass, moves, sleeps, and hands its pose to the scene object
 * that carries it. A step moves the body and leaves a previous and a current pose; ShowFrame sets
 * how far between the two a frame looks, and the object's pose is then that blend, while the body
 * itself reports the current one. Crate spawns in its constructor, so its tests change a live
 * body. The test with a hierarchy builds its objects first and calls Spawn itself.
 */
#include "engine/physics/RigidBody.h"
#include "engine/physics/BoxCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

using namespace Engine;
using PhysicsTests::PhysicsFixture;

// A one-metre box of density 1, floating unless gravity is switched on.
struct Crate {
    // The mass is set before Spawn. Left at 0, it hands the choice to the shapes, which gives this
    // box 1 kg.
    explicit Crate(float mass = 0.0f) {
        fx.physics.SetGravity({});
        object = fx.Build("Crate", {0.0f, 5.0f});
        body = object->AddComponent<RigidBody>();
        body->mass = mass;
        box = object->AddComponent<BoxCollider>();
        fx.Spawn();
    }

    PhysicsFixture fx;
    SceneObject* object = nullptr;
    RigidBody* body = nullptr;
    BoxCollider* box = nullptr;
};

TEST(RigidBodyTest, ExplicitMassAndItsInertiaOutlastShapeAndTypeChanges) {
    // A unit box has inertia 1/6 per kilogram; at 3 kg an angular impulse of 1 turns it at 2 rad/s.
    const float expectedSpin = 2.0f * RadToDeg;
    struct Case {
        const char* name;
        std::function<void(Crate&)> change;
    };
    // Each change ends in the state it started from, so a different mass or spin afterwards means
    // that something was lost on the way.
    const std::vector<Case> cases = {
        {"as made", [](Crate&) {}},
        {"collider switched off and on",
         [](Crate& c) {
             c.box->SetEnabled(false);
             c.box->SetEnabled(true);
         }},
        {"collider rebuilt", [](Crate& c) { c.box->Rebuild(); }},
        {"kinematic and back",
         [](Crate& c) {
             c.body->SetKinematic(true);
             c.body->SetKinematic(false);
         }},
        {"fixed rotation on and off",
         [](Crate& c) {
             // Applied after each write, so that the body really goes through fixed rotation and
             // back instead of only ending with the old value.
             c.body->fixedRotation = true;
             c.body->ApplySettings();
             c.body->fixedRotation = false;
             c.body->ApplySettings();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Crate crate(3.0f);
        c.change(crate);
        EXPECT_FLOAT_EQ(crate.body->Mass(), 3.0f);
        // Mass alone would not show a lost inertia; the spin after a known impulse does.
        crate.body->AddTorque(1.0f, ForceMode::Impulse);
        EXPECT_NEAR(crate.body->AngularVelocity(), expectedSpin, 0.01f);
    }
}

TEST(RigidBodyTest, WithoutExplicitMassTheShapesDecide) {
    Crate crate;
    EXPECT_FLOAT_EQ(crate.body->Mass(), 1.0f);
    crate.box->size = {2.0f, 1.0f};
    // The new size reaches the mass through the rebuild: 2 m by 1 m at density 1 is 2 kg.
    crate.box->Rebuild();
    EXPECT_FLOAT_EQ(crate.body->Mass(), 2.0f);
}

TEST(RigidBodyTest, SettingGravityWakesASleepingBody) {
    Crate crate;
    crate.body->Sleep();
    ASSERT_FALSE(crate.body->IsAwake());
    crate.fx.Step(5);
    EXPECT_FLOAT_EQ(crate.body->Position().y, 5.0f);

    // A sleeping body is left out of the simulation, so if new gravity did not wake it, it would
    // hang at y = 5.
    crate.fx.physics.SetGravity({0.0f, -10.0f});
    EXPECT_TRUE(crate.body->IsAwake());
    crate.fx.Step(10);
    EXPECT_LT(crate.body->Position().y, 4.9f);
}

TEST(RigidBodyTest, FramesSeeThePoseBetweenTheLastTwoSteps) {
    struct Case {
        const char* name;
        Pose from;
        Pose to;
        Pose halfway;
    };
    // From 170 to -170 degrees is a turn of 20 degrees through 180; a plain average of the two
    // numbers would give 0, facing the opposite way.
    const std::vector<Case> cases = {
        {"position", {{0.0f, 0.0f}, 0.0f}, {{2.0f, -1.0f}, 0.0f}, {{1.0f, -0.5f}, 0.0f}},
        {"rotation", {{}, 10.0f}, {{}, 30.0f}, {{}, 20.0f}},
        {"rotation the short way across 180", {{}, 170.0f}, {{}, -170.0f}, {{}, 180.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Crate crate;
        // The teleport fixes the start without a blend, and the two moves arrive over the single
        // step, so from and to become the previous and the current pose.
        crate.body->Teleport(c.from);
        crate.body->MovePosition(c.to.position);
        crate.body->MoveRotation(c.to.rotation);
        crate.fx.Step();

        crate.fx.ShowFrame(0.5f);
        const Pose seen = crate.object->WorldPose();
        EXPECT_NEAR(seen.position.x, c.halfway.position.x, 1e-4f);
        EXPECT_NEAR(seen.position.y, c.halfway.position.y, 1e-4f);
        // Wrapped because 180 and -180 are the same angle, and the blend may return either.
        EXPECT_NEAR(WrapDegrees(seen.rotation - c.halfway.rotation), 0.0f, 1e-3f);

        // Outside a drawn frame the blend must not leak in: in the first case the object now reads
        // (2, -1), not the halfway (1, -0.5).
        crate.fx.time.phase = FramePhase::Physics;
        EXPECT_NEAR(Vector2::Distance(crate.object->Position(), c.to.position), 0.0f, 1e-4f)
            << "physics sees the body itself";
    }
}

TEST(RigidBodyTest, TeleportLeavesNoSmear) {
    Crate crate;
    crate.body->SetVelocity({10.0f, 0.0f});
    crate.fx.Step(3);
    crate.fx.ShowFrame(0.5f);

    const Pose target{{-4.0f, 2.0f}, 45.0f};
    crate.object->SetWorldPose(target);
    // The frame is still at alpha 0.5, so a blend with the pose before the teleport would show up
    // here.
    EXPECT_EQ(crate.object->WorldPose(), target);
    EXPECT_NEAR(crate.body->Position().x, -4.0f, 1e-5f);
    crate.body->SetVelocity({});
    crate.fx.Step();
    // Alpha 0 shows the pose the step started from, so an old pose left over from before the
    // teleport would be visible.
    crate.fx.ShowFrame(0.0f);
    EXPECT_EQ(crate.object->WorldPose(), target) << "the next step starts from the teleported pose";
}

// The pose a frame draws is worked out once and kept; whatever moves the body between two looks in the same
// frame shows at the second look.
TEST(RigidBodyTest, TheDrawnPoseFollowsEveryChangeWithinAFrame) {
    struct Case {
        const char* name;
        std::function<void(Crate&)> change;
    };
    const std::vector<Case> cases = {
        {"teleport",
         [](Crate& c) {
             c.body->Teleport({{-4.0f, 2.0f}, 45.0f});
         }},
        {"object moved",
         [](Crate& c) {
             c.object->SetPosition({3.0f, 1.0f});
         }},
        {"restored",
         [](Crate& c) {
             // Steps on and looks once more before restoring, so that the frame has kept a later
             // pose, which Restore must make invalid.
             const RigidBody::Placement saved = c.body->Save();
             c.fx.Step(2);
             c.fx.ShowFrame(0.5f);
             (void)c.object->WorldPose();
             c.body->Restore(saved);
         }},
        {"a step at the same alpha", [](Crate& c) { c.fx.Step(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Crate crate;
        crate.body->SetVelocity({10.0f, 0.0f});
        crate.fx.Step(2);
        // The look that follows makes the frame keep a pose for alpha 0.5. The same alpha is set
        // again after the change, so a pose kept by alpha alone would be out of date.
        crate.fx.ShowFrame(0.5f);
        (void)crate.object->WorldPose();
        c.change(crate);
        crate.fx.ShowFrame(0.5f);
        // The expected pose is worked out from the body's own two poses, so one check fits every
        // row, however the body was moved.
        const RigidBody::Placement now = crate.body->Save();
        EXPECT_EQ(crate.object->WorldPose(), Pose::Lerp(now.previous, now.current, 0.5f));
    }
}

// An object without a body hangs from the body above it and moves with it, also after it changed bodies.
TEST(RigidBodyTest, AChildFollowsTheBodyItHangsFromAndTheOneItMovesTo) {
    PhysicsFixture fx;
    fx.physics.SetGravity({});
    SceneObject* first = fx.Build("First", {0.0f, 0.0f});
    RigidBody* firstBody = first->AddComponent<RigidBody>();
    SceneObject* second = fx.Build("Second", {10.0f, 0.0f});
    RigidBody* secondBody = second->AddComponent<RigidBody>();
    // The offsets add up along the chain: 0 + 1 + 0.5 puts the finger at x = 1.5.
    SceneObject* hand = fx.Build("Hand", {1.0f, 0.0f}, first);
    SceneObject* finger = fx.Build("Finger", {0.5f, 0.0f}, hand);
    fx.Spawn();
    firstBody->SetVelocity({0.0f, 5.0f});
    fx.Step(10);
    EXPECT_NEAR(finger->Position().x, 1.5f, 1e-4f);
    EXPECT_NEAR(finger->Position().y, first->Position().y, 1e-4f);
    // Makes sure the body really moved; otherwise the match in y above would prove nothing.
    EXPECT_GT(first->Position().y, 0.5f);

    // With false the hand keeps its local offset and not its place in the world, so the finger
    // goes to 10 + 1 + 0.5 = 11.5.
    hand->SetParent(second, false);
    secondBody->SetVelocity({0.0f, -5.0f});
    fx.Step(10);
    EXPECT_NEAR(finger->Position().x, 11.5f, 1e-4f);
    EXPECT_NEAR(finger->Position().y, second->Position().y, 1e-4f);
    EXPECT_LT(second->Position().y, -0.5f);
}

TEST(RigidBodyTest, KinematicMoveArrivesByVelocityOverOneStep) {
    Crate crate;
    crate.body->SetKinematic(true);
    // Only sets a target. The next step gives the body the velocity that covers the whole way,
    // then takes it away again.
    crate.body->MovePosition({1.0f, 5.0f});
    crate.body->MoveRotation(-90.0f);
    EXPECT_FLOAT_EQ(crate.body->Position().x, 0.0f) << "nothing moves before the step";

    crate.fx.Step();
    EXPECT_NEAR(crate.body->Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(crate.body->Rotation(), -90.0f, 1e-3f);
    EXPECT_EQ(crate.body->Velocity(), Vector2{}) << "the move's velocity lasts one step";
    EXPECT_FLOAT_EQ(crate.body->AngularVelocity(), 0.0f);
    crate.fx.ShowFrame(0.5f);
    // A kinematic move is blended like any other: halfway from 0 to 1.
    EXPECT_NEAR(crate.object->Position().x, 0.5f, 1e-4f);
}

TEST(RigidBodyTest, DisabledBodyLeavesThePoseToTheObjectAndResumesFromIt) {
    Crate crate;
    // Gravity is on so that a body still simulated while disabled would give itself away by
    // falling.
    crate.fx.physics.SetGravity({0.0f, -10.0f});
    crate.fx.Step(10);
    crate.body->SetEnabled(false);
    const Vector2 frozen = crate.object->Position();
    crate.fx.Step(10);
    EXPECT_EQ(crate.object->Position(), frozen);

    // While the body is off the object can be moved freely. Enabling must start the body from
    // here, not from the place where it was switched off.
    crate.object->SetPosition({3.0f, 8.0f});
    crate.body->SetEnabled(true);
    EXPECT_EQ(crate.body->Position(), (Vector2{3.0f, 8.0f}));
    crate.fx.Step(10);
    EXPECT_LT(crate.object->Position().y, 8.0f);
}

} // namespace

namespace {

TEST(RigidBodyTest, SpeedCapsHoldAKnockAndTheWorldNamesTheFastestStep) {
    Crate c(1.0f);
    c.body->maxSpeed = 5.0f;
    c.body->maxAngularSpeed = 90.0f;
    // On 1 kg this asks for 100 m/s, twenty times the cap, and the torque on an inertia of 1/6
    // asks for 600 rad/s against a cap of 90 degrees per second.
    c.body->AddForce({100.0f, 0.0f}, ForceMode::Impulse);
    c.body->AddTorque(100.0f, ForceMode::Impulse);
    c.fx.Step(1);
    EXPECT_NEAR(c.body->Velocity().Length(), 5.0f, 1e-3f) << "held back before the step";
    EXPECT_NEAR(std::abs(c.body->AngularVelocity()), 90.0f, 1e-2f);
    // The world reports the capped speed, not the 100 m/s that was asked for, and holds the
    // highest value until the stats are reset.
    EXPECT_NEAR(c.fx.physics.Stats().maxBodySpeed, 5.0f, 1e-3f);
    c.fx.physics.ResetStats();
    EXPECT_EQ(c.fx.physics.Stats().maxBodySpeed, 0.0f);

    // Zero means no cap, so the impulse adds its full 100 m/s this time.
    c.body->maxSpeed = 0.0f;
    c.body->AddForce({100.0f, 0.0f}, ForceMode::Impulse);
    c.fx.Step(1);
    EXPECT_GT(c.body->Velocity().Length(), 50.0f) << "without a cap a body is free";
}

} // namespace
