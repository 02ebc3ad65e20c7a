/*
 * Swings a hinged bar, and bodies joined to it, to check how joints hold, turn, let go and are
 * made again. Pendulum supplies a bar that is already spawned and hinged to the world, so tests
 * change its hinge through setters, while bodies they build themselves need a Spawn of their own.
 * After some steps the tests compare positions with the pivot or with the bar's own frame.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RelativeJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace Engine;
using PhysicsTests::PhysicsFixture;

constexpr Vector2 Pivot{0.0f, 5.0f};

// A two-metre bar pinned to the world by its left end; it starts level, so gravity swings it down.
struct Pendulum {
    Pendulum() {
        bobObject = fx.Build("Bar", Pivot + Vector2{1.0f, 0.0f});
        bob = bobObject->AddComponent<RigidBody>();
        bobObject->AddComponent<BoxCollider>()->size = {2.0f, 0.2f};
        hinge = bobObject->AddComponent<HingeJoint>();
        // The bar's centre is at (1, 5), so this local anchor falls on Pivot at (0, 5). With no
        // connectedBody set, the hinge holds to the world.
        hinge->anchor = {-1.0f, 0.0f};
        fx.Spawn();
    }

    // Stays near 1 while the hinge holds, since the anchor is 1 from the bar's centre, and grows
    // once the bar is free.
    float Reach() const { return Vector2::Distance(bob->Position(), Pivot); }

    PhysicsFixture fx;
    SceneObject* bobObject = nullptr;
    RigidBody* bob = nullptr;
    HingeJoint* hinge = nullptr;
};

TEST(JointTest, SwitchedOffAndOnTheJointIsMadeAgainWhereItWas) {
    Pendulum p;
    ASSERT_TRUE(p.hinge->IsConnected());
    p.fx.Step(30);
    EXPECT_NEAR(p.Reach(), 1.0f, 0.02f);

    p.hinge->SetEnabled(false);
    EXPECT_FALSE(p.hinge->IsConnected());
    p.fx.Step(20);
    EXPECT_GT(p.Reach(), 1.2f) << "the bar falls freely";

    p.hinge->SetEnabled(true);
    EXPECT_TRUE(p.hinge->IsConnected());
    p.fx.Step(60);
    EXPECT_NEAR(p.Reach(), 1.0f, 0.05f) << "pulled back to the first pivot, not one where the bar fell to";
}

TEST(JointTest, RemovingAJoinedBodyClearsTheJoint) {
    struct Case {
        const char* name;
        std::function<void(PhysicsFixture&, RigidBody& anchorBody, RigidBody& ownBody)> remove;
    };
    const std::vector<Case> cases = {
        {"the connected body's object is removed", [](PhysicsFixture& fx, RigidBody& anchorBody,
                                                      RigidBody&) { fx.scene.Remove(&anchorBody.Object()); }},
        {"the joint's own body is removed",
         [](PhysicsFixture& fx, RigidBody&, RigidBody& ownBody) {
             // Passes the component, not its object, so the arm and its hinge stay and only the
             // body goes.
             fx.scene.Remove(static_cast<Component*>(&ownBody));
         }},
    };
    Log::SetEcho(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsFixture fx;
        SceneObject* post = fx.Build("Post", {0.0f, 5.0f});
        auto* postBody = post->AddComponent<RigidBody>();
        postBody->bodyType = BodyType::Static;
        SceneObject* arm = fx.Build("Arm", {1.0f, 5.0f});
        auto* armBody = arm->AddComponent<RigidBody>();
        arm->AddComponent<BoxCollider>();
        auto* hinge = arm->AddComponent<HingeJoint>();
        hinge->connectedBody = postBody;
        fx.Spawn();
        ASSERT_TRUE(hinge->IsConnected());

        c.remove(fx, *postBody, *armBody);
        fx.EndFrame();
        EXPECT_FALSE(hinge->IsConnected());
        fx.Step(5);
        // A joint that has no connectedBody from the start holds to the world, as in Pendulum. One
        // that has lost its body must not be taken for that when it is switched on again.
        hinge->SetEnabled(false);
        hinge->SetEnabled(true);
        EXPECT_FALSE(hinge->IsConnected()) << "neither reconnected nor fallen back to the world";
    }
    Log::SetEcho(true);
}

TEST(JointTest, HingeMotorTurnsAndLimitsStop) {
    struct Case {
        const char* name;
        std::function<void(Pendulum&)> setUp;
        float angle;
    };
    const std::vector<Case> cases = {
        {"a motor turns at its speed in degrees per second",
         [](Pendulum& p) {
             // Without gravity the motor alone turns the bar: 90 degrees per second for 50 steps
             // of 0.02 s is 90 degrees.
             p.fx.physics.SetGravity({});
             p.hinge->SetUseMotor(true);
             p.hinge->SetMotorSpeed(90.0f);
         },
         90.0f},
        {"limits hold the swing", [](Pendulum& p) { p.hinge->SetLimits(true, -30.0f, 30.0f); }, -30.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pendulum p;
        c.setUp(p);
        p.fx.Step(50);
        EXPECT_NEAR(p.hinge->JointAngle(), c.angle, 3.0f);
        EXPECT_NEAR(WrapDegrees(p.bob->Rotation()), c.angle, 3.0f) << "the hinge angle is the bar's own turn";
    }
}

TEST(JointTest, JointsHoldTheBodiesAsTheyWereJoined) {
    struct Case {
        const char* name;
        std::function<Joint*(SceneObject&)> add;
        float tolerance;
    };
    const std::vector<Case> cases = {
        {"fixed", [](SceneObject& object) -> Joint* { return object.AddComponent<FixedJoint>(); }, 0.05f},
        {"relative",
         [](SceneObject& object) -> Joint* {
             auto* joint = object.AddComponent<RelativeJoint>();
             // This joint pulls with no more than these limits, so they are set high to let it
             // carry the load through the swing.
             joint->maxForce = 1e5f;
             joint->maxTorque = 1e5f;
             return joint;
         },
         0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pendulum p;
        SceneObject* load = p.fx.Build("Load", p.bob->Position() + Vector2{1.0f, 0.0f});
        auto* loadBody = load->AddComponent<RigidBody>();
        load->AddComponent<BoxCollider>()->size = {0.5f, 0.5f};
        Joint* joint = c.add(*load);
        // Set before Spawn, so the joint is first made between the two bodies and not to the
        // world.
        joint->connectedBody = p.bob;
        p.fx.Spawn();
        ASSERT_TRUE(joint->IsConnected());

        p.fx.Step(50);
        // Turns the offset back by the bar's rotation, so it can be compared with the (1, 0) at
        // which the load was joined, however far the bar has swung.
        const Vector2 apart = Vector2::Rotate(loadBody->Position() - p.bob->Position(), -p.bob->Rotation());
        EXPECT_NEAR(apart.x, 1.0f, c.tolerance);
        EXPECT_NEAR(apart.y, 0.0f, c.tolerance);
        // The tolerance is scaled for degrees: 0.05 allows 5 degrees and 0.1 allows 10.
        EXPECT_NEAR(loadBody->Rotation() - p.bob->Rotation(), 0.0f, c.tolerance * 100.0f);
    }
}

TEST(JointTest, SetConnectedBodyJoinsTheNewBody) {
    Pendulum p;
    SceneObject* cart = p.fx.Build("Cart", Pivot + Vector2{0.0f, 1.0f});
    auto* cartBody = cart->AddComponent<RigidBody>();
    cartBody->bodyType = BodyType::Kinematic;
    p.fx.Spawn();

    // No step has run yet, so the bar is still level and the new joint takes the same pivot, now 1
    // below the cart.
    p.hinge->SetConnectedBody(cartBody);
    ASSERT_TRUE(p.hinge->IsConnected());
    cartBody->SetVelocity({1.0f, 0.0f});
    p.fx.Step(50);
    // The cart moves 1 unit per second for 1 s, which carries the pivot from (0, 5) to (1, 5).
    EXPECT_NEAR(Vector2::Distance(p.bob->Position(), Pivot + Vector2{1.0f, 0.0f}), 1.0f, 0.05f)
        << "the pivot rides along with the cart";
}

} // namespace
