#include "engine/Runtime.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Engine::SceneObject;

// A box gliding right at 10 units a second through the real frame of the runtime, one 0.02 s step a frame, as
// a match in lockstep runs it; what the picture shows and what the game's logic sees, apart.
struct Glide {
    Glide() {
        Engine::RegisterPhysicsComponents(Engine::ComponentRegistry::Global());
        runtime.Physics().SetGravity({});
        auto made = std::make_unique<SceneObject>("Crate");
        object = made.get();
        body = object->AddComponent<Engine::RigidBody>();
        object->AddComponent<Engine::BoxCollider>();
        std::vector<std::unique_ptr<SceneObject>> objects;
        objects.push_back(std::move(made));
        runtime.GetScene().Adopt(std::move(objects));
        runtime.onRender = [this] { drawnX = object->WorldPose().position.x; };
        runtime.Frame(0.02f);
        body->SetVelocity({10.0f, 0.0f});
        runtime.Frame(0.02f);
        runtime.Frame(0.02f);
    }

    TestSupport::TempFolder prefs;
    Engine::Runtime runtime{Engine::RuntimeOptions{prefs.Path(), 1}};
    SceneObject* object = nullptr;
    Engine::RigidBody* body = nullptr;
    float drawnX = -1.0f;
};

TEST(DrawLeadTest, ThePictureMovesOnBetweenStepsWhileTheGameSeesItsSteps) {
    struct Case {
        const char* name;
        double lead;
        float timeScale;
        // Of the 0.2 units the box moves in one step, how far on the picture stands past the older pose.
        float drawnShare;
    };
    const std::vector<Case> cases = {
        {"no lead: one step behind, as every frame", 0.0, 1.0f, 0.0f},
        {"half a step of real time", 0.01, 1.0f, 0.5f},
        {"a whole step: the newest pose", 0.02, 1.0f, 1.0f},
        {"longer than a step: never past the newest", 0.05, 1.0f, 1.0f},
        {"slow motion: real time moves the game half as far", 0.02, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Glide glide;
        // Steps land on whole frames from here, so the step's own blend is 0: the older pose.
        glide.runtime.AlignSteps();
        glide.runtime.Frame(0.02f);
        const float older = glide.object->WorldPose().position.x;
        glide.runtime.SetTimeScale(c.timeScale);
        glide.runtime.SetDrawLead(c.lead);
        glide.runtime.Redraw();
        EXPECT_NEAR(glide.drawnX - older, 0.2f * c.drawnShare, 1e-4f);
        // Outside the drawing the poses are the frame's own, whatever the lead.
        EXPECT_FLOAT_EQ(glide.object->WorldPose().position.x, older);
    }
}

// The frame in which a tick ran draws itself, with the lead set before it.
TEST(DrawLeadTest, AFrameOfItsOwnDrawsWithTheLeadToo) {
    Glide glide;
    glide.runtime.AlignSteps();
    glide.runtime.SetDrawLead(0.01);
    glide.runtime.Frame(0.02f);
    EXPECT_NEAR(glide.drawnX - glide.object->WorldPose().position.x, 0.1f, 1e-4f);
}

} // namespace
