/*
 * Injects faults into the bodies of a small ragdoll, runs whole frames and then looks at the
 * poses, the log and the message sent to the owner. The fixture loads two jointed pairs, one under
 * an object that listens for the fault and one under an object that does not, so both outcomes of
 * a repeated fault can be seen. Frames run before each first fault, so there is a sound pose to go
 * back to. How many frames lie between two faults decides whether the second counts as a new fault
 * or as failing again.
 */
#include "engine/physics/RagdollWatchdog.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"
#include "tests/support/RuntimeFixture.h"

#include <cmath>
#include <functional>
#include <limits>

namespace {

using namespace Engine;

// Counts the message the watchdog sends when it gives up on a ragdoll, as a fighter would die of it.
class FaultListener : public Component {
public:
    // Stays 0 while faults are repaired and goes up only when the ragdoll is given up.
    int faults = 0;
    void OnRagdollFault() { ++faults; }
};

// A two-part ragdoll: an upper arm hinged to a torso, falling onto a floor.
class RagdollWatchdogTest : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // The echo setting belongs to the whole process, not to the fixture, so TearDown has to
        // switch it back on for later tests.
        Log::SetEcho(false);
        // Comes before Load, because the scene text names this component type and can only create
        // it once it is registered.
        ComponentRegistry::Global()
            .Describe<FaultListener>("FaultListener")
            .Operation("OnRagdollFault", &FaultListener::OnRagdollFault);
        // The arm is 0.3 wide, so its anchor at -0.15 is its left end: 0.3 - 0.15 = 0.15, the
        // right side of the torso. The lid sits at 0.3 = 0.25 + 0.05, flush on the box. Both
        // joints therefore start without strain and cause no fault of their own.
        Load(nlohmann::json::parse(R"({ "objects": [
            { "name": "Floor", "position": [0, -2], "components": [ { "type": "BoxCollider", "size": [20, 1] } ] },
            { "name": "Fighter", "components": [ { "type": "FaultListener" } ], "children": [
              { "name": "Torso", "position": [0, 1], "components": [
                { "type": "RigidBody", "mass": 1 }, { "type": "BoxCollider", "size": [0.3, 0.6] } ] },
              { "name": "Arm", "position": [0.3, 1.2], "components": [
                { "type": "RigidBody", "mass": 0.3 }, { "type": "BoxCollider", "size": [0.3, 0.1] },
                { "type": "HingeJoint", "connectedBody": "@Fighter/Torso", "anchor": [-0.15, 0] } ] } ] },
            { "name": "Crate", "position": [5, 0], "children": [
              { "name": "Box", "components": [ { "type": "RigidBody" }, { "type": "BoxCollider", "size": [0.5, 0.5] } ] },
              { "name": "Lid", "position": [0, 0.3], "components": [
                { "type": "RigidBody" }, { "type": "BoxCollider", "size": [0.5, 0.1] },
                { "type": "FixedJoint", "connectedBody": "@Crate/Box" } ] } ] } ] })"));
        fighter = GetScene().FindObject("Fighter");
        torso = fighter->FindChild("Torso")->GetComponent<RigidBody>();
        arm = fighter->FindChild("Arm")->GetComponent<RigidBody>();
        // Gives the bodies some sound frames before a test injects its fault.
        RunFrames(10);
    }
    void TearDown() override {
        Log::SetEcho(true);
        RuntimeFixture::TearDown();
    }

    // Counts over all the lines the log holds, so the table test compares with the count taken
    // before each fault instead of expecting a fixed number.
    size_t WatchdogLines() const {
        size_t count = 0;
        for (const LogLine& line : Log::Lines()) {
            count += line.text.starts_with("Ragdoll watchdog: ") ? 1 : 0;
        }
        return count;
    }

    // One NaN or infinity in the position, rotation or linear velocity is enough to make this
    // false.
    static bool Finite(const RigidBody& body) {
        return std::isfinite(body.Position().x) && std::isfinite(body.Position().y) &&
               std::isfinite(body.Rotation()) && std::isfinite(body.Velocity().x) &&
               std::isfinite(body.Velocity().y);
    }

    SceneObject* fighter = nullptr;
    RigidBody* torso = nullptr;
    RigidBody* arm = nullptr;
};

struct FaultCase {
    const char* name;
    // Gets both bodies, so that a case can choose which one to break.
    std::function<void(RigidBody& torso, RigidBody& arm)> inject;
    // A piece of text the log line must contain, which shows that the fault was noticed for the
    // right cause.
    const char* reason;
};

const float NaN = std::numeric_limits<float>::quiet_NaN();
const float Infinity = std::numeric_limits<float>::infinity();

const FaultCase FaultCases[] = {
    {"NaN speed",
     [](RigidBody&, RigidBody& arm) {
         arm.SetVelocity({NaN, 0.0f});
     },
     "that is not finite"},
    {"infinite spin", [](RigidBody& torso, RigidBody&) { torso.SetAngularVelocity(Infinity); },
     "that is not finite"},
    {"NaN pose",
     [](RigidBody&, RigidBody& arm) {
         arm.Teleport({{NaN, NaN}, 0.0f});
     },
     "that is not finite"},
    {"joint pulled 20 m apart",
     [](RigidBody&, RigidBody& arm) {
         // About 20.5 m from the origin, with the torso left behind. Each number is finite, so
         // only a check of the joint itself can notice this case.
         arm.Teleport({{15.0f, 14.0f}, 0.0f});
     },
     "a joint pulled apart"},
};

TEST_F(RagdollWatchdogTest, AFaultPutsTheRagdollBackToItsLastSoundPoseWithOneLine) {
    for (const FaultCase& fault : FaultCases) {
        // Keeps the cases apart: a fault right after a repair counts as failing again and stops
        // the ragdoll, as a later test shows, while each case here must be a first fault.
        RunFrames(60);
        const Vector2 before = arm->Position();
        const size_t lines = WatchdogLines();
        fault.inject(*torso, *arm);
        RunFrames(1);
        EXPECT_TRUE(Finite(*torso) && Finite(*arm)) << fault.name;
        // The pose put back is a recent one, not necessarily that of the last frame, so a small
        // difference is allowed. The arm pulled 20 m away would fail this if it were left there.
        EXPECT_LT(Vector2::Distance(arm->Position(), before), 0.5f) << fault.name;
        EXPECT_EQ(WatchdogLines(), lines + 1) << fault.name;
        // The step integrates a speed that is not finite into the pose before the watchdog looks.
        const std::string& line = Log::Lines().back().text;
        EXPECT_TRUE(line.starts_with("Ragdoll watchdog: \"Arm\" of \"Fighter\" had ") ||
                    line.starts_with("Ragdoll watchdog: \"Torso\" of \"Fighter\" had "))
            << line;
        EXPECT_NE(line.find(fault.reason), std::string::npos) << line;
        // The two are the torso and the arm; the box and lid hang on another joint and are not
        // part of this ragdoll.
        EXPECT_TRUE(Log::Contains("the 2 bodies joined to it were put back to their last sound pose"))
            << fault.name;
        RunFrames(30);
        EXPECT_TRUE(Finite(*torso) && Finite(*arm)) << fault.name << ": the world stays sound after";
        EXPECT_EQ(WatchdogLines(), lines + 1) << fault.name << ": once";
    }
    // Four faults were repaired, and a repaired fault is not reported to the owner.
    EXPECT_EQ(fighter->GetComponent<FaultListener>()->faults, 0);
    EXPECT_TRUE(fighter->ActiveSelf());
}

// Bodies leaving and joining the world change the order it lists them in; each body still goes back to
// its own pose.
TEST_F(RagdollWatchdogTest, BodiesComingAndGoingDoNotMixUpThePosesPutBack) {
    // Takes two bodies out of the world, and the ball then adds one, so the places in the list no
    // longer match those from SetUp.
    GetScene().Remove(GetScene().FindObject("Crate"));
    SceneObject* ball = GetScene().CreateObject("Ball");
    ball->SetPosition({-5.0f, 3.0f});
    ball->AddComponent<RigidBody>();
    ball->AddComponent<BoxCollider>();
    RunFrames(3);
    const Vector2 torsoBefore = torso->Position();
    const Vector2 armBefore = arm->Position();
    arm->SetVelocity({NaN, 0.0f});
    RunFrames(1);
    // The ball is about 5 m to the left, so a pose taken from it by mistake would be far outside
    // the half metre allowed.
    EXPECT_LT(Vector2::Distance(torso->Position(), torsoBefore), 0.5f);
    EXPECT_LT(Vector2::Distance(arm->Position(), armBefore), 0.5f);
    EXPECT_TRUE(Log::Contains("the 2 bodies joined to it were put back to their last sound pose"));
}

TEST_F(RagdollWatchdogTest, ARagdollThatFailsAgainAtOnceIsStoppedAndItsOwnerTold) {
    arm->SetVelocity({NaN, NaN});
    RunFrames(1);
    // Only one frame after the first repair, so this counts as the same ragdoll failing again and
    // it is not simply put back once more.
    arm->SetVelocity({NaN, NaN});
    RunFrames(1);
    EXPECT_TRUE(Log::Contains("that is not finite again; its ragdoll was stopped"));
    // The first fault was repaired in silence; only the second reaches the owner.
    EXPECT_EQ(fighter->GetComponent<FaultListener>()->faults, 1);
    EXPECT_TRUE(Finite(*torso) && Finite(*arm));
    // The counter takes in the repaired fault as well as the final one.
    EXPECT_EQ(runtime->Watchdog().Faults(), 2u);
}

TEST_F(RagdollWatchdogTest, WithNobodyToTellTheRagdollIsSwitchedOff) {
    SceneObject* crate = GetScene().FindObject("Crate");
    RigidBody* lid = crate->FindChild("Lid")->GetComponent<RigidBody>();
    lid->SetVelocity({NaN, NaN});
    RunFrames(1);
    lid->SetVelocity({NaN, NaN});
    RunFrames(2);
    // Neither the crate nor its parts has a component that takes the message, so the whole object
    // is switched off instead. The fighter, with a ragdoll of its own, is left alone.
    EXPECT_FALSE(crate->ActiveSelf());
    EXPECT_TRUE(fighter->ActiveSelf());
    // One line for the repair and one for the final stop.
    EXPECT_EQ(WatchdogLines(), 2u);
}

} // namespace
