/*
 * Checks the physics components as scene data sees them, by type name, field name and JSON value.
 * One test looks the names up in the global registry; the other loads a post and a ball from JSON,
 * then swings the ball to show that the loaded hinge really holds. Both rely on PhysicsFixture,
 * whose constructor registers the component types.
 */
#include "engine/data/SceneLoader.h"
#include "engine/data/TemplateStore.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RigidBody.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using namespace Engine;
using PhysicsTests::PhysicsFixture;

TEST(PhysicsComponentsTest, EveryComponentIsKnownByNameWithItsOwnAndItsBaseFields) {
    // Not stepped here, but needed: its constructor fills the registry. Without it the lookups
    // would depend on another test having run first.
    PhysicsFixture fx;
    const ComponentRegistry& registry = ComponentRegistry::Global();
    struct Case {
        const char* type;
        std::vector<std::string> fields;
    };
    const std::vector<Case> cases = {
        {"RigidBody",
         {"bodyType", "mass", "linearDrag", "angularDrag", "gravityScale", "fixedRotation", "bullet"}},
        {"BoxCollider",
         {"size", "angle", "isTrigger", "friction", "bounciness", "density", "offset", "categoryBits",
          "maskBits"}},
        {"CircleCollider", {"radius", "offset"}},
        {"PolygonCollider", {"points", "isTrigger"}},
        {"CapsuleCollider", {"size", "direction", "density"}},
        {"HingeJoint",
         {"useLimits", "lowerAngle", "upperAngle", "useMotor", "motorSpeed", "maxMotorTorque",
          "connectedBody", "anchor", "connectedAnchor", "autoConfigureConnectedAnchor", "enableCollision"}},
        {"FixedJoint", {"frequency", "dampingRatio", "anchor"}},
        {"RelativeJoint",
         {"maxForce", "maxTorque", "correctionFactor", "linearOffset", "angularOffset", "autoConfigureOffset",
          "connectedBody"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const ComponentType* type = registry.Find(c.type);
        ASSERT_NE(type, nullptr);
        EXPECT_TRUE(type->CanCreate());
        for (const std::string& field : c.fields) {
            // Own and inherited fields are looked up the same way, so a type that lost its base's
            // fields fails here. The lists name fields that must exist and don't rule out others.
            EXPECT_NE(type->FindField(field), nullptr) << field;
        }
    }
    // The base types are registered as well, so Find has to return them, but no object can be
    // given one directly.
    EXPECT_FALSE(registry.Find("Collider")->CanCreate());
    EXPECT_FALSE(registry.Find("Joint")->CanCreate());
}

TEST(PhysicsComponentsTest, SceneDataBuildsWorkingBodiesAndJoints) {
    PhysicsFixture fx;
    // The hinge names its partner as "@Post", which the loader must turn into the post's
    // RigidBody. The ball starts 1 to the right of the post, so its anchor of [-1, 0] falls on the
    // post's centre.
    const nlohmann::json scene = nlohmann::json::parse(R"({ "objects": [
        { "name": "Post", "position": [0, 5],
          "components": [ { "type": "RigidBody", "bodyType": 2 } ] },
        { "name": "Ball", "position": [1, 5],
          "components": [ { "type": "RigidBody", "mass": 2.5, "gravityScale": 0.5 },
                          { "type": "CircleCollider", "radius": 0.25 },
                          { "type": "HingeJoint", "connectedBody": "@Post", "anchor": [-1, 0] } ] } ] })");
    TemplateStore templates;
    SceneLoader loader(templates);
    // Adopt brings the loaded objects to life, and with them the joint, so the checks on the hinge
    // have to come after it.
    fx.scene.Adopt(loader.BuildScene(scene, "hinge.json"));

    SceneObject* ball = fx.scene.FindObject("Ball");
    ASSERT_NE(ball, nullptr);
    const auto* body = ball->GetComponent<RigidBody>();
    EXPECT_FLOAT_EQ(body->Mass(), 2.5f);
    EXPECT_FLOAT_EQ(ball->GetComponent<CircleCollider>()->radius, 0.25f);
    const auto* hinge = ball->GetComponent<HingeJoint>();
    EXPECT_TRUE(hinge->IsConnected());
    EXPECT_EQ(hinge->connectedBody.Get(), fx.scene.FindObject("Post")->GetComponent<RigidBody>());

    fx.Step(40);
    // The two checks work together: the distance shows that the hinge holds the ball, and the
    // height shows that the ball has swung down and isn't merely hanging still at its start.
    EXPECT_NEAR(Vector2::Distance(body->Position(), {0.0f, 5.0f}), 1.0f, 0.02f);
    EXPECT_LT(body->Position().y, 4.5f);
}

} // namespace
