#include "game/spawn/SpawnGrid.h"
#include "engine/platform/Random.h"
#include "tests/support/TestNames.h"

#include <gtest/gtest.h>

#include <vector>

namespace SpawnTests {

namespace {

using Engine::Vector2;
using namespace Game::SpawnGrid;

// Controllers on every spot of the grid that lies at least the clear distance from the top right corner:
// that corner is then the one free spot of the 180, which random draws alone rarely find.
std::vector<Vector2> AllButTheTopRightCorner() {
    const Vector2 corner{static_cast<float>(MaxX), static_cast<float>(MaxY)};
    std::vector<Vector2> controllers;
    for (int y = MinY; y <= MaxY; ++y) {
        for (int x = MinX; x <= MaxX; ++x) {
            const Vector2 spot{static_cast<float>(x), static_cast<float>(y)};
            if ((spot - corner).Length() >= ClearDistance) {
                controllers.push_back(spot);
            }
        }
    }
    return controllers;
}

class SpawnGridTest : public ::testing::TestWithParam<uint32_t> {
protected:
    void SetUp() override { Engine::Random::Seed(GetParam()); }
};

TEST_P(SpawnGridTest, FindsTheOneFreeSpot) {
    EXPECT_EQ(PickSpot(AllButTheTopRightCorner()),
              (Vector2{static_cast<float>(MaxX), static_cast<float>(MaxY)}));
}

TEST_P(SpawnGridTest, EndsOnAFieldWithNoFreeSpotAtTheLeastCrowdedOne) {
    // Four controllers in a row across the middle leave no spot of the grid clear.
    const std::vector<Vector2> controllers{{-8, 3}, {-3, 3}, {2, 3}, {7, 3}};
    const Vector2 spot = PickSpot(controllers);
    EXPECT_LT(NearestDistance(spot, controllers), ClearDistance);
    EXPECT_FLOAT_EQ(NearestDistance(spot, controllers),
                    NearestDistance(FarthestSpot(controllers), controllers));
}

TEST_P(SpawnGridTest, DrawsWholeSpotsInsideTheGrid) {
    const std::vector<Vector2> controllers{{0, 3}};
    for (int draw = 0; draw < 50; ++draw) {
        const Vector2 spot = PickSpot(controllers);
        EXPECT_GE(NearestDistance(spot, controllers), ClearDistance);
        EXPECT_TRUE(spot.x >= MinX && spot.x <= MaxX && spot.y >= MinY && spot.y <= MaxY);
        EXPECT_EQ(spot.x, static_cast<float>(static_cast<int>(spot.x)));
        EXPECT_EQ(spot.y, static_cast<float>(static_cast<int>(spot.y)));
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, SpawnGridTest, ::testing::Values(1u, 2u, 3u),
                         [](const auto& each) { return "Seed" + std::to_string(each.param); });

} // namespace

} // namespace SpawnTests
