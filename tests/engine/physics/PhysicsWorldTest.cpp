/*
 * Checks the ray casts and the pose hash of a physics world through the shared fixture. Row builds
 * the colliders for the ray tests but leaves Spawn to the test, so a test can still change a
 * collider first. RunPile builds, steps and hashes a world of its own on each call, so two runs
 * share no state and differ only by the argument.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/RigidBody.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace {

using namespace Engine;
using PhysicsTests::PhysicsFixture;

constexpr Vector2 Right{1.0f, 0.0f};

// Boxes one metre wide centred at x = 2, 4 and 6, and a trigger at x = 1 that rays pass through.
struct Row {
    // Built out of order on purpose: boxes[0] is at x = 6, boxes[1] at 2 and boxes[2] at 4, so
    // results in creation order cannot pass for results in order along the ray.
    Row() {
        for (const float x : {6.0f, 2.0f, 4.0f}) {
            boxes.push_back(fx.Build("Box", {x, 0.0f})->AddComponent<BoxCollider>());
        }
        // The zone spans x = 0.5 to 1.5, in front of the boxes, so a ray that counted triggers
        // would report 0.5 first.
        fx.Build("Zone", {1.0f, 0.0f})->AddComponent<BoxCollider>()->isTrigger = true;
    }

    PhysicsFixture fx;
    std::vector<BoxCollider*> boxes;
};

TEST(PhysicsWorldTest, RayCastFindsTheNearestCollider) {
    Row row;
    row.fx.Spawn();
    // The direction has length 3, yet the distance must come back in metres: the near face is at 2
    // - 0.5 = 1.5, not 1.5 / 3 = 0.5.
    const std::optional<RayCastHit> hit = row.fx.physics.RayCast({0.0f, 0.0f}, {3.0f, 0.0f}, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.Get(), row.boxes[1]);
    EXPECT_EQ(hit->object.Get(), &row.boxes[1]->Object());
    EXPECT_NEAR(hit->distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hit->point.x, 1.5f, 1e-4f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);

    const std::vector<RayCastHit> all = row.fx.physics.RayCastAll({0.0f, 0.0f}, Right, 10.0f);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider.Get(), row.boxes[1]);
    EXPECT_EQ(all[1].collider.Get(), row.boxes[2]);
    EXPECT_EQ(all[2].collider.Get(), row.boxes[0]);
}

TEST(PhysicsWorldTest, RayCastMissesWhatItShould) {
    struct Case {
        const char* name;
        Vector2 direction;
        float distance;
        int mask;
        std::optional<float> hitAt;
    };
    // A reach of 1.4 ends just before the face at 1.5. With mask 1 the box of category 2 is
    // skipped, and the next one, at x = 4, is hit at 3.5.
    const std::vector<Case> cases = {
        {"too short", Right, 1.4f, 0xFFFF, std::nullopt},
        {"no direction", {}, 10.0f, 0xFFFF, std::nullopt},
        {"the wrong way", -Right, 10.0f, 0xFFFF, std::nullopt},
        {"the first box's category is masked out", Right, 10.0f, 1, 3.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Row row;
        row.boxes[1]->categoryBits = 2;
        row.fx.Spawn();
        const std::optional<RayCastHit> hit =
            row.fx.physics.RayCast({0.0f, 0.0f}, c.direction, c.distance, c.mask);
        // Stops the case on a mismatch, so c.hitAt holds a value wherever it is read below.
        ASSERT_EQ(hit.has_value(), c.hitAt.has_value());
        if (hit) {
            EXPECT_NEAR(hit->distance, *c.hitAt, 1e-4f);
        }
    }
}

// A small pile that tumbles onto a floor; nudge shifts the top crate.
uint64_t RunPile(float nudge) {
    PhysicsFixture fx;
    fx.Build("Floor")->AddComponent<BoxCollider>()->size = {20.0f, 1.0f};
    for (int i = 0; i < 4; ++i) {
        // Each crate starts 1.1 m above the last, a gap of 0.1 m, and 0.3 m further right, so the
        // pile lands off balance.
        SceneObject* crate =
            fx.Build("Crate", {0.3f * static_cast<float>(i), 1.5f + 1.1f * static_cast<float>(i)});
        crate->AddComponent<RigidBody>();
        crate->AddComponent<BoxCollider>();
    }
    // The nudge becomes the starting x of the ball, which drops from above the crates.
    SceneObject* ball = fx.Build("Ball", {nudge, 8.0f});
    ball->AddComponent<RigidBody>();
    ball->AddComponent<CircleCollider>();
    fx.Spawn();
    fx.Step(150);
    return fx.physics.PoseHash();
}

TEST(PhysicsWorldTest, PoseHashRepeatsForIdenticalRunsOnly) {
    const uint64_t first = RunPile(0.0f);
    EXPECT_EQ(RunPile(0.0f), first);
    // One millimetre must change the hash; a hash that ignored the poses would pass the check
    // above but not this one.
    EXPECT_NE(RunPile(0.001f), first);
}

} // namespace
