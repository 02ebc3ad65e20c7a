#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using Engine::SceneObject;
using Engine::Vector2;

// Each link one unit along its parent, turned a further degree: the tip's pose has a closed form.
TEST(SceneObjectTest, ATreeNestedHundredsDeepGivesItsWorldPoseAtOnce) {
    constexpr int Depth = 400;
    std::vector<std::unique_ptr<SceneObject>> chain;
    for (int i = 0; i < Depth; ++i) {
        chain.push_back(std::make_unique<SceneObject>("Link"));
        if (i > 0) {
            chain.back()->SetParent(chain[static_cast<size_t>(i) - 1].get(), false);
            chain.back()->SetLocalPosition({1.0f, 0.0f});
        }
        chain.back()->SetLocalRotation(1.0f);
    }
    Vector2 expected;
    // Links 0 to i - 1 each add one degree, so link i lies one unit from its parent in the
    // direction of i degrees: link 1 is at (cos 1°, sin 1°).
    for (int i = 1; i < Depth; ++i) {
        const double radians = static_cast<double>(i) * M_PI / 180.0;
        expected =
            expected + Vector2{static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians))};
    }
    const SceneObject& tip = *chain.back();
    EXPECT_NEAR(tip.Position().x, expected.x, 1e-2f);
    EXPECT_NEAR(tip.Position().y, expected.y, 1e-2f);
    EXPECT_NEAR(tip.Rotation(), static_cast<float>(Depth), 1e-3f);
    // Seen from its parent, the tip must be back at its local position (1, 0), which checks the
    // inverse at full depth.
    const Vector2 local = chain[Depth - 2]->InverseTransformPoint(tip.Position());
    EXPECT_NEAR(local.x, 1.0f, 1e-2f);
    EXPECT_NEAR(local.y, 0.0f, 1e-2f);
}

// A list gathered from a subtree stays good while the subtree's shape version stays: every change to who is
// in the subtree and switched on gives the top and everything above the change a new version, and nothing
// else does.
TEST(SceneObjectTest, TheShapeVersionChangesWithWhoIsInTheSubtreeAndSwitchedOn) {
    struct Tree {
        SceneObject top{"Top"};
        SceneObject arm{"Arm"};
        SceneObject hand{"Hand"};
        SceneObject loose{"Loose"};
        SceneObject other{"Other"};
        Tree() {
            arm.SetParent(&top);
            hand.SetParent(&arm);
            loose.SetParent(&other);
        }
    };
    struct Case {
        const char* change;
        void (*apply)(Tree&);
        bool topChanges;
    };
    const Case cases[] = {
        {"a grandchild switched off", [](Tree& t) { t.hand.SetActive(false); }, true},
        {"a child switched off", [](Tree& t) { t.arm.SetActive(false); }, true},
        {"an object taken on deep inside", [](Tree& t) { t.loose.SetParent(&t.hand); }, true},
        {"a grandchild moved out", [](Tree& t) { t.hand.SetParent(&t.other); }, true},
        {"a child moved among its siblings", [](Tree& t) { t.hand.SetSiblingIndex(0); }, true},
        {"a part moved in the world",
         [](Tree& t) {
             t.hand.SetPosition({3.0f, 4.0f});
         },
         false},
        {"an object outside switched off", [](Tree& t) { t.loose.SetActive(false); }, false},
        {"switched to what it was", [](Tree& t) { t.hand.SetActive(true); }, false},
    };
    for (const Case& c : cases) {
        Tree tree;
        const uint64_t before = tree.top.ShapeVersion();
        c.apply(tree);
        EXPECT_EQ(tree.top.ShapeVersion() != before, c.topChanges) << c.change;
    }
    // Versions never come back: switching a part off and on again is not the shape it was.
    Tree tree;
    const uint64_t first = tree.top.ShapeVersion();
    tree.hand.SetActive(false);
    tree.hand.SetActive(true);
    EXPECT_NE(tree.top.ShapeVersion(), first);
}

} // namespace
