/*
 * Runs a requested camera view through FighterFit and then ArenaFit, and checks the world
 * rectangle that comes out. The parameterised cases share one check of properties, so they give
 * inputs and no expected view. A view's size is half its height, and size times aspect is half its
 * width; the bounds in the tests rest on that.
 */
#include "game/camera/ViewFit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <tuple>

namespace {

using Engine::Vector2;
using Game::ArenaFit;
using Game::CameraView;
using Game::FighterFit;
using Game::WorldBox;

// The arenas' usual walls: 32 wide, 21 high.
constexpr WorldBox Arena{{-16.0f, -10.0f}, {16.0f, 11.0f}};
constexpr float Wide = 16.0f / 9.0f;
constexpr float Upright = 1080.0f / 2340.0f;

struct FitCase {
    const char* name;
    CameraView followed;
    std::optional<WorldBox> fighters;
    float aspect;
    float reserve;
};

WorldBox Seen(const CameraView& view, float aspect) {
    const Vector2 half{view.size * aspect, view.size};
    return {view.centre - half, view.centre + half};
}

class ViewFitTest : public ::testing::TestWithParam<FitCase> {};

// Whatever the follow asked for, the fighters end up whole in view above the reserved band, and on every
// axis the view either stays inside the walls or, being larger, takes them all in.
TEST_P(ViewFitTest, HoldsTheFightersAndKeepsToTheWalls) {
    const FitCase& given = GetParam();
    // The last value is the largest size the fighters may ask for. It grows on narrow screens so
    // that they show the same width: Upright gets about 38.5, whose half width is again 17.8,
    // while Wide or anything wider gets 10.
    const FighterFit fighters{given.fighters, given.aspect, given.reserve,
                              10.0f * Wide / std::min(given.aspect, Wide)};
    const CameraView view =
        ArenaFit{Arena, given.aspect, fighters.Need()}.Apply(fighters.Apply(given.followed));
    const WorldBox seen = Seen(view, given.aspect);
    constexpr float Slack = 1e-3f;
    if (given.fighters) {
        // The reserve is a share of the view's height, counted from the bottom. An unchanged view
        // of size 6 centred at y -1 spans -7 to 5, so a reserve of 0.33 ends at -3.04 and would
        // cover feet at -4.5.
        const float bandTop = seen.min.y + (seen.max.y - seen.min.y) * given.reserve;
        EXPECT_GE(given.fighters->min.x, seen.min.x - Slack);
        EXPECT_LE(given.fighters->max.x, seen.max.x + Slack);
        EXPECT_GE(given.fighters->min.y, bandTop - Slack);
        EXPECT_LE(given.fighters->max.y, seen.max.y + Slack);
    }
    for (const auto& [low, high, arenaLow, arenaHigh] :
         {std::tuple{seen.min.x, seen.max.x, Arena.min.x, Arena.max.x},
          std::tuple{seen.min.y, seen.max.y, Arena.min.y, Arena.max.y}}) {
        // Each axis is judged alone. UprightFarApart needs a size of at least 15.2 to show 14
        // units across, so its view is over 30 high against walls of 21 and must cover them
        // vertically, yet it still fits between them sideways.
        if (high - low <= arenaHigh - arenaLow + Slack) {
            EXPECT_GE(low, arenaLow - Slack);
            EXPECT_LE(high, arenaHigh + Slack);
        } else {
            EXPECT_LE(low, arenaLow + Slack);
            EXPECT_GE(high, arenaHigh - Slack);
        }
    }
    // At the Wide aspect a size of 9 spans exactly the 32 units between the walls. A follow asking
    // for more may be shrunk, so its bound drops to zero.
    EXPECT_GE(view.size, given.followed.size > 9.0f ? 0.0f : given.followed.size - Slack)
        << "the fit only shrinks a view the walls cannot hold";
}

INSTANTIATE_TEST_SUITE_P(
    Camera, ViewFitTest,
    ::testing::Values(
        FitCase{"TwoOnTheFloorBesideTheJoystick", {{0, -1}, 6}, WorldBox{{-7, -4.5f}, {7, -1}}, Wide, 0.33f},
        FitCase{"AFollowAimingPastTheLeftWall", {{-14, 6}, 6}, WorldBox{{-13, -4.5f}, {-9, -1}}, Wide, 0.33f},
        FitCase{"AViewLargerThanTheWallsAllow", {{0, 0}, 10}, WorldBox{{-3, -4.5f}, {3, -1}}, Wide, 0},
        FitCase{"OneOnAHighLedge", {{0, 0}, 4}, WorldBox{{-2, -4.5f}, {2, 5}}, Wide, 0.33f},
        FitCase{"UprightFarApart", {{0, -1}, 6}, WorldBox{{-7, -4.5f}, {7, -1}}, Upright, 0.09f},
        FitCase{"UprightAtTheWall", {{12, 0}, 6}, WorldBox{{11, -4.5f}, {15, -1}}, Upright, 0.09f},
        FitCase{"NoFighters", {{20, 20}, 6}, std::nullopt, Wide, 0.33f}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ViewFit, WithoutFightersOrWallsTheFollowStandsAsItIs) {
    const CameraView followed{{3, -2}, 5};
    const CameraView fitted = ArenaFit{std::nullopt, Wide, 0}.Apply(FighterFit{}.Apply(followed));
    EXPECT_EQ(fitted.centre, followed.centre);
    EXPECT_EQ(fitted.size, followed.size);
}

// Fighters spread wider than the largest view get the largest view, centred on them.
TEST(ViewFit, FightersBeyondTheLargestViewAreCentred) {
    // The fighters spread over 40 units, but size 10 shows only about 35.6, so the view settles on
    // their middle, (-30 + 10) / 2 = -10.
    const FighterFit fit{WorldBox{{-30, -1}, {10, 1}}, Wide, 0, 10};
    const CameraView view = fit.Apply({{5, 0}, 4});
    EXPECT_FLOAT_EQ(view.size, 10.0f);
    EXPECT_FLOAT_EQ(view.centre.x, -10.0f);
}

} // namespace
