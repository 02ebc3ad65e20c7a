/*
 * Checks that SplitConvex cuts outlines into convex, counterclockwise pieces of at most eight
 * corners, and that ConvexHull reduces points to their outer corners. Pieces are judged by their
 * properties, not against a fixed list, so a different way of cutting can still pass.
 */
#include "engine/physics/ConvexDecomposition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace Engine;

using Outline = std::vector<Vector2>;

// Rejects a right turn at any corner, wrapping past the end. Collinear corners give a cross
// product of 0 and pass, so the area check is what rejects a flat piece.
bool IsConvexCounterClockwise(const Outline& piece) {
    for (size_t i = 0; i < piece.size(); ++i) {
        const Vector2 a = piece[i];
        const Vector2 b = piece[(i + 1) % piece.size()];
        const Vector2 c = piece[(i + 2) % piece.size()];
        if (Vector2::Cross(b - a, c - b) < -1e-6f) {
            return false;
        }
    }
    return SignedArea(piece) > 0.0f;
}

// Star(6) has 12 corners 30 degrees apart, with radius 2 and 0.7 in turn. The inner ones are
// dents, so it has to be cut.
Outline Star(int points) {
    Outline star;
    for (int i = 0; i < 2 * points; ++i) {
        star.push_back(
            Vector2::Rotate({i % 2 == 0 ? 2.0f : 0.7f, 0.0f}, 180.0f * static_cast<float>(i) / points));
    }
    return star;
}

TEST(ConvexDecompositionTest, PiecesAreConvexSmallAndCoverTheOutline) {
    struct Case {
        const char* name;
        Outline outline;
    };
    const std::vector<Case> cases = {
        {"ell", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}},
        {"ell clockwise", {{0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {0, 0}}},
        {"comb",
         {{0, 0}, {5, 0}, {5, 2}, {4, 2}, {4, 1}, {3, 1}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}},
        {"star", Star(6)},
        {"square with a corner on an edge", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Outline> pieces = SplitConvex(c.outline, 8);
        ASSERT_FALSE(pieces.empty());
        float area = 0.0f;
        for (const Outline& piece : pieces) {
            EXPECT_LE(piece.size(), 8u);
            EXPECT_GE(piece.size(), 3u);
            EXPECT_TRUE(IsConvexCounterClockwise(piece));
            area += SignedArea(piece);
        }
        // The ell has area 3 and its clockwise twin -3, hence the abs; the pieces add up to 3 for
        // both.
        EXPECT_NEAR(area, std::abs(SignedArea(c.outline)), 1e-4f);
    }
}

TEST(ConvexDecompositionTest, CrossingOrFlatOutlinesGiveNothing) {
    // The edges from (0, 0) to (2, 2) and from (2, 0) to (0, 2) cross at (1, 1).
    EXPECT_TRUE(SplitConvex({{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 8).empty());
    EXPECT_TRUE(SplitConvex({{0, 0}, {1, 1}, {2, 2}}, 8).empty());
    EXPECT_TRUE(SplitConvex({{0, 0}, {1, 0}}, 8).empty());
}

TEST(ConvexDecompositionTest, HullDropsInnerCollinearAndWeldedPoints) {
    const Outline hull = ConvexHull({{0, 0}, {1, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}, {0.001f, 2.0f}}, 0.01f);
    ASSERT_EQ(hull.size(), 4u);
    // Of the two welded points, (0, 2) has to be the one kept: with (0.001, 2) as the corner the
    // area would be 3.999.
    EXPECT_FLOAT_EQ(SignedArea(hull), 4.0f);
}

} // namespace
