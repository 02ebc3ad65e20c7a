/*
 * Builds a chain of 400 nested objects, reads the tip's world pose only after the whole chain is
 * set up, and compares it with a sum worked out separately.
 */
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

} // namespace
