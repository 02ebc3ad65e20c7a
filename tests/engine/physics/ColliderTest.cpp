/*
 * Checks how collider components become physics shapes, mainly by casting rays at them and
 * comparing the distance with geometry worked out by hand. A test builds objects through
 * PhysicsFixture, sets their scale and fields, and calls Spawn before it queries the world. Other
 * tests follow fixtures and bodies as components are removed or switched off and on. Warnings are
 * read from the shared log, so it is cleared before they are counted.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace {

using namespace Engine;
using PhysicsTests::PhysicsFixture;

constexpr Vector2 Right{1.0f, 0.0f};
constexpr Vector2 Down{0.0f, -1.0f};

struct Ray {
    Vector2 origin;
    Vector2 direction;
};

// A miss gives no value. Callers turn that into -1, which matches none of the expected distances,
// so a miss fails the comparison.
std::optional<float> HitDistance(const PhysicsFixture& fx, Ray ray) {
    std::optional<RayCastHit> hit = fx.physics.RayCast(ray.origin, ray.direction, 20.0f);
    return hit ? std::optional<float>(hit->distance) : std::nullopt;
}

class ColliderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        Log::SetEcho(false);
    }
    void TearDown() override { Log::SetEcho(true); }
};

TEST_F(ColliderTest, ScaleIsBakedIntoTheShapes) {
    struct Case {
        const char* name;
        Vector2 scale;
        std::function<void(SceneObject&)> add;
        Ray ray;
        float distance;
    };
    // The box is 1 x 1 before scaling. Scaled to 2 x 3 it reaches 1 sideways and 1.5 up, so rays
    // from 5 away travel 4 and 3.5. An offset of 1 at scale 2 becomes 2, the box spans x 1 to 3,
    // and the ray from -5 travels 6.
    const std::vector<Case> cases = {
        {"box, wide",
         {2.0f, 3.0f},
         [](SceneObject& o) { o.AddComponent<BoxCollider>(); },
         {{-5.0f, 0.0f}, Right},
         4.0f},
        {"box, tall",
         {2.0f, 3.0f},
         [](SceneObject& o) { o.AddComponent<BoxCollider>(); },
         {{0.0f, 5.0f}, Down},
         3.5f},
        {"box offset, scaled with it",
         {2.0f, 2.0f},
         [](SceneObject& o) {
             o.AddComponent<BoxCollider>()->offset = {1.0f, 0.0f};
         },
         {{-5.0f, 0.0f}, Right},
         6.0f},
        {"circle",
         {2.0f, 2.0f},
         [](SceneObject& o) { o.AddComponent<CircleCollider>(); },
         {{-5.0f, 0.0f}, Right},
         4.0f},
        {"capsule",
         {2.0f, 2.0f},
         [](SceneObject& o) {
             // A height of 2 at scale 2 is 4 overall, rounded ends included, so the top is at 2
             // and the ray travels 3.
             o.AddComponent<CapsuleCollider>()->size = {1.0f, 2.0f};
         },
         {{0.0f, 5.0f}, Down},
         3.0f},
        {"capsule, from below",
         {2.0f, 2.0f},
         [](SceneObject& o) {
             o.AddComponent<CapsuleCollider>()->size = {1.0f, 2.0f};
         },
         {{0.0f, -5.0f}, -Down},
         3.0f},
        {"capsule, lying",
         {1.0f, 1.0f},
         [](SceneObject& o) {
             auto* capsule = o.AddComponent<CapsuleCollider>();
             // Lying down, the length runs along x: half of 3 is 1.5, which leaves 3.5.
             capsule->size = {3.0f, 1.0f};
             capsule->direction = CapsuleDirection::Horizontal;
         },
         {{-5.0f, 0.0f}, Right},
         3.5f},
        {"mirrored triangle",
         {-1.0f, 1.0f},
         [](SceneObject& o) {
             // A negative x scale turns the order of the corners round, and the shape must still
             // be solid. The slanted edge now runs from (-1, 0) to (0, 1), so at height 0.25 the
             // ray meets it at x -0.75, after 4.25.
             o.AddComponent<PolygonCollider>()->points = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}};
         },
         {{-5.0f, 0.25f}, Right},
         4.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so no earlier shape stands in the ray's way.
        PhysicsFixture fx;
        SceneObject* object = fx.Build("Shape");
        // Set before Spawn, so that the shape is built with it.
        object->SetLocalScale(c.scale);
        c.add(*object);
        fx.Spawn();
        EXPECT_NEAR(HitDistance(fx, c.ray).value_or(-1.0f), c.distance, 1e-3f);
    }
}

TEST_F(ColliderTest, ChildShapesRideOnTheNearestBodyAbove) {
    PhysicsFixture fx;
    SceneObject* weapon = fx.Build("Weapon", {0.0f, 5.0f});
    auto* body = weapon->AddComponent<RigidBody>();
    SceneObject* blade = fx.Build("Blade", {1.0f, 0.0f}, weapon);
    // Turned upright, the 2 x 0.5 blade reaches 1 above its centre at (1, 5), so the ray from y 10
    // travels 4. Without the turn it would travel 4.75.
    blade->SetLocalRotation(90.0f);
    auto* bladeShape = blade->AddComponent<BoxCollider>();
    bladeShape->size = {2.0f, 0.5f};
    fx.Spawn();

    // The blade gets no body of its own, although its shape is on a child object.
    EXPECT_EQ(fx.physics.BodyCount(), 1u);
    EXPECT_EQ(bladeShape->AttachedBody(), body);
    EXPECT_FLOAT_EQ(body->Mass(), 1.0f);
    const std::optional<RayCastHit> hit = fx.physics.RayCast({1.0f, 10.0f}, Down, 20.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4.0f, 1e-3f) << "the blade stands upright around (1, 5)";
    // The hit names the child that owns the shape, not the object that owns the body.
    EXPECT_EQ(hit->collider.Get(), bladeShape);
    EXPECT_EQ(hit->object.Get(), blade);
}

TEST_F(ColliderTest, PolygonsBecomeConvexPieces) {
    // A 2 x 2 square without its upper right quarter. At x 1.5 the top is at y 1, so the ray
    // travels 4; a plain convex hull would stop it at y 1.5, after 3.5.
    const std::vector<Vector2> ell = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    std::vector<Vector2> dodecagon;
    for (int i = 0; i < 12; ++i) {
        // Twelve corners on a circle of radius 1, more than the eight a Box2D polygon takes by
        // default. The corner at 180 degrees is (-1, 0), where the ray ends after 4.
        dodecagon.push_back(Vector2::Rotate({1.0f, 0.0f}, 30.0f * static_cast<float>(i)));
    }
    // Two edges cross at (1, 1). The hull is the full square, so at x 1 the ray stops at y 2,
    // after 3, and not at the crossing, after 4.
    const std::vector<Vector2> bowTie = {{0, 0}, {2, 2}, {2, 0}, {0, 2}};
    struct Case {
        const char* name;
        std::vector<Vector2> points;
        Ray ray;
        float distance;
        bool warned;
    };
    const std::vector<Case> cases = {
        {"concave: the notch stays open", ell, {{1.5f, 5.0f}, Down}, 4.0f, false},
        {"concave: the arm is solid", ell, {{0.5f, 5.0f}, Down}, 3.0f, false},
        {"more than eight corners", dodecagon, {{-5.0f, 0.0f}, Right}, 4.0f, false},
        {"crossing itself: its hull", bowTie, {{1.0f, 5.0f}, Down}, 3.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::Clear();
        PhysicsFixture fx;
        auto* polygon = fx.Build("Outline")->AddComponent<PolygonCollider>();
        polygon->points = c.points;
        fx.Spawn();
        EXPECT_NEAR(HitDistance(fx, c.ray).value_or(-1.0f), c.distance, 1e-3f);
        // Works both ways: the crossing outline must warn and the others must stay silent.
        EXPECT_EQ(Log::CountAtLeast(LogLevel::Warning) > 0, c.warned);
    }
}

TEST_F(ColliderTest, ShapesTooSmallToCollideAreLeftOutWithAWarning) {
    struct Case {
        const char* name;
        std::function<Collider*(SceneObject&)> add;
    };
    const std::vector<Case> cases = {
        {"box squashed flat by the scale",
         [](SceneObject& o) -> Collider* { return o.AddComponent<BoxCollider>(); }},
        {"points on a line",
         [](SceneObject& o) -> Collider* {
             auto* polygon = o.AddComponent<PolygonCollider>();
             polygon->points = {{0, 0}, {1, 1}, {2, 2}};
             return polygon;
         }},
        {"two points",
         [](SceneObject& o) -> Collider* {
             auto* polygon = o.AddComponent<PolygonCollider>();
             polygon->points = {{0, 0}, {1, 1}};
             return polygon;
         }},
        {"circle of no radius",
         [](SceneObject& o) -> Collider* {
             auto* circle = o.AddComponent<CircleCollider>();
             circle->radius = 0.0f;
             return circle;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::Clear();
        PhysicsFixture fx;
        SceneObject* object = fx.Build("Thing");
        // A y scale of zero leaves the box without any height.
        object->SetLocalScale({1.0f, 0.0f});
        object->AddComponent<RigidBody>();
        Collider* collider = c.add(*object);
        fx.Spawn();
        // A body left without shapes must get through the simulation as well.
        fx.Step(5);
        EXPECT_EQ(collider->FixtureCount(), 0u);
        EXPECT_TRUE(Log::Contains("\"Thing\"")) << "the warning names the object";
    }
}

TEST_F(ColliderTest, ColliderLosingItsBodyMakesItsOwnWhenSwitchedOnAgain) {
    PhysicsFixture fx;
    SceneObject* crate = fx.Build("Crate", {0.0f, 5.0f});
    auto* body = crate->AddComponent<RigidBody>();
    auto* box = crate->AddComponent<BoxCollider>();
    fx.Spawn();
    ASSERT_EQ(box->FixtureCount(), 1u);

    // Removes the component alone; the crate and its collider stay.
    fx.scene.Remove(static_cast<Component*>(body));
    fx.EndFrame();
    EXPECT_EQ(box->FixtureCount(), 0u) << "Box2D took the fixture along with the body";
    // Switching off and on makes the collider build its fixture anew, now with no RigidBody to
    // attach to.
    box->SetEnabled(false);
    box->SetEnabled(true);
    EXPECT_EQ(box->FixtureCount(), 1u);
    // Null although the fixture exists: it sits on a body made for the collider itself, not on a
    // RigidBody component.
    EXPECT_EQ(box->AttachedBody(), nullptr);
    EXPECT_TRUE(HitDistance(fx, {{-5.0f, 5.0f}, Right}));
}

TEST_F(ColliderTest, SwitchedOffColliderIsGoneUntilSwitchedOn) {
    PhysicsFixture fx;
    auto* box = fx.Build("Wall")->AddComponent<BoxCollider>();
    fx.Spawn();
    const Ray ray{{-5.0f, 0.0f}, Right};
    ASSERT_TRUE(HitDistance(fx, ray));

    box->SetEnabled(false);
    EXPECT_FALSE(HitDistance(fx, ray));
    // The wall has no RigidBody, so its body exists only for this collider and goes with it.
    EXPECT_EQ(fx.physics.BodyCount(), 0u);
    box->SetEnabled(true);
    // The 1 x 1 box begins at x -0.5, so the ray from -5 travels 4.5.
    EXPECT_NEAR(HitDistance(fx, ray).value_or(-1.0f), 4.5f, 1e-3f);
}

} // namespace
