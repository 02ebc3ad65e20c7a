/*
 * Measures the engine's Sin, Cos and Atan2 against the double-precision library and checks that
 * the C names lead to them. Compare sweeps a range and gathers the error in a Sweep, counted by
 * UlpsApart in steps between neighbouring floats. That distance cannot judge signed zeros or NaN,
 * so the edge cases compare bits or use isnan and signbit instead. The last test looks up which
 * loaded library holds the C functions, then compares their results with the engine's bit for bit.
 */
#include "engine/maths/PortableMath.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <dlfcn.h>
#include <limits>
#include <string>

namespace {

using Engine::Atan2;
using Engine::Cos;
using Engine::Sin;

// Distance in representable floats; both finite.
int64_t UlpsApart(float a, float b) {
    // Makes integer order follow float order. Positive floats already sort by their bits; a
    // negative one has bits INT32_MIN + magnitude, so the subtraction gives -magnitude. Both zeros
    // map to 0, and the smallest negative and positive floats, -1 and 1, are 2 apart.
    const auto ordered = [](float value) {
        const int32_t bits = std::bit_cast<int32_t>(value);
        return bits < 0 ? int64_t{INT32_MIN} - bits : int64_t{bits};
    };
    // Held in 64 bits, since floats of opposite sign can be further apart than 32 bits hold.
    const int64_t difference = ordered(a) - ordered(b);
    return difference < 0 ? -difference : difference;
}

// Misrounded counts results that differ from the reference at all, and worstInput is the first
// input that reached the worst error.
struct Sweep {
    int64_t worst = 0;
    int misrounded = 0;
    int count = 0;
    float worstInput = 0.0f;
};

// Samples both ends, so there are steps + 1 inputs; steps must be above zero because it divides.
template <typename Function, typename Reference>
Sweep Compare(Function function, Reference reference, float from, float to, int steps) {
    Sweep sweep;
    for (int i = 0; i <= steps; ++i) {
        const float x = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        // The float widens to double exactly, so the reference sees the same input and is rounded
        // to float only once, at the end.
        const int64_t ulps = UlpsApart(function(x), static_cast<float>(reference(static_cast<double>(x))));
        sweep.misrounded += ulps > 0 ? 1 : 0;
        sweep.count++;
        if (ulps > sweep.worst) {
            sweep.worst = ulps;
            sweep.worstInput = x;
        }
    }
    return sweep;
}

// Against the double-precision library rounded to float: at most one ulp anywhere a body's angle goes,
// and almost always the same float.
TEST(PortableMath, SineAndCosineStayWithinOneUlpOfTheTrueValue) {
    struct Case {
        const char* name;
        float from;
        float to;
    };
    const Case ranges[] = {{"one turn", -6.3f, 6.3f},
                           {"near zero", -1e-3f, 1e-3f},
                           {"spinning", -2e4f, 2e4f},
                           {"far", 1e5f, 1e6f}};
    for (const Case& range : ranges) {
        const Sweep sine = Compare(
            Sin, [](double x) { return std::sin(x); }, range.from, range.to, 200000);
        const Sweep cosine = Compare(
            Cos, [](double x) { return std::cos(x); }, range.from, range.to, 200000);
        EXPECT_LE(sine.worst, 1) << range.name << ": sin(" << sine.worstInput << ")";
        EXPECT_LE(cosine.worst, 1) << range.name << ": cos(" << cosine.worstInput << ")";
        // With 200001 samples the integer limit is 200, so at most 199 may differ from the
        // reference.
        EXPECT_LT(sine.misrounded, sine.count / 1000) << range.name;
        EXPECT_LT(cosine.misrounded, cosine.count / 1000) << range.name;
    }
}

TEST(PortableMath, ArcTangentStaysWithinOneUlpAllRound) {
    Sweep sweep;
    // 36000 directions, a hundredth of a degree apart, at three lengths: 108000 samples, of which
    // fewer than 108 may be misrounded.
    for (int i = 0; i < 720 * 50; ++i) {
        const double turn = i * (2.0 * 3.14159265358979323846 / (720 * 50));
        for (const float length : {1e-3f, 1.0f, 37.0f}) {
            const float x = static_cast<float>(std::cos(turn)) * length;
            const float y = static_cast<float>(std::sin(turn)) * length;
            // Both sides get the already rounded x and y, so the rounding of the direction itself
            // is not counted as an error.
            const int64_t ulps = UlpsApart(Atan2(y, x), static_cast<float>(std::atan2(double{y}, double{x})));
            sweep.worst = std::max(sweep.worst, ulps);
            sweep.misrounded += ulps > 0 ? 1 : 0;
            sweep.count++;
        }
    }
    EXPECT_LE(sweep.worst, 1);
    EXPECT_LT(sweep.misrounded, sweep.count / 1000);
}

TEST(PortableMath, EdgesFollowTheCLibrarysRules) {
    constexpr float Inf = std::numeric_limits<float>::infinity();
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float Pi = 3.14159265358979323846f;
    // An equality check would pass for either zero, so the sign bit is read.
    EXPECT_TRUE(std::signbit(Sin(-0.0f)));
    EXPECT_EQ(Cos(0.0f), 1.0f);
    EXPECT_TRUE(std::isnan(Sin(Inf)));
    EXPECT_TRUE(std::isnan(Cos(-Inf)));
    EXPECT_TRUE(std::isnan(Sin(NaN)));
    EXPECT_TRUE(std::isnan(Atan2(NaN, 1.0f)));
    EXPECT_TRUE(std::isnan(Atan2(1.0f, NaN)));
    struct Case {
        float y;
        float x;
        float expected;
    };
    // Arguments stand in atan2's order, y first. The signs of zeros choose the quadrant: y = -0
    // with x = -0 gives -Pi, not 0.
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f},      {-0.0f, 0.0f, -0.0f},      {0.0f, -0.0f, Pi},
        {-0.0f, -0.0f, -Pi},     {0.0f, -5.0f, Pi},         {-0.0f, -5.0f, -Pi},
        {3.0f, 0.0f, Pi / 2},    {-3.0f, -0.0f, -Pi / 2},   {Inf, Inf, Pi / 4},
        {Inf, -Inf, 3 * Pi / 4}, {-Inf, -Inf, -3 * Pi / 4}, {1.0f, Inf, 0.0f},
        {-1.0f, Inf, -0.0f},     {1.0f, -Inf, Pi},          {-1.0f, -Inf, -Pi},
        {Inf, 2.0f, Pi / 2},     {1.0f, 1.0f, Pi / 4},      {-1.0f, -1.0f, -3 * Pi / 4},
    };
    for (const Case& c : cases) {
        const float result = Atan2(c.y, c.x);
        EXPECT_EQ(std::bit_cast<uint32_t>(result), std::bit_cast<uint32_t>(c.expected))
            << "atan2(" << c.y << ", " << c.x << ") = " << result;
    }
}

// Box2D's sinf, cosf, sincosf and atan2f calls must land in the game's own functions, not the C library's,
// and a merged sincosf must give the bits of the two calls it stands for.
TEST(PortableMath, TheCLibraryNamesResolveToThePortableVersions) {
    // Taking the address makes the dynamic linker choose the function, and dladdr tells which
    // loaded file it lies in.
    for (void* function : {reinterpret_cast<void*>(&::sinf), reinterpret_cast<void*>(&::cosf),
                           reinterpret_cast<void*>(&::sincosf), reinterpret_cast<void*>(&::atan2f)}) {
        Dl_info info{};
        ASSERT_NE(dladdr(function, &info), 0);
        const std::string library = info.dli_fname ? info.dli_fname : "";
        EXPECT_EQ(library.find("libm"), std::string::npos) << library;
    }
    EXPECT_EQ(std::bit_cast<uint32_t>(::sinf(2.5f)), std::bit_cast<uint32_t>(Sin(2.5f)));
    // The two values near 0.7854 stand just either side of a quarter of Pi in size; the last two
    // lie outside the ranges swept above.
    for (const float angle : {-0.0f, 0.3f, -0.785398f, 0.785399f, 2.5f, -40000.5f, 3e6f}) {
        // Starting values are wrong for these angles, so an output left unwritten shows up.
        float sine = 1.0f;
        float cosine = 0.0f;
        ::sincosf(angle, &sine, &cosine);
        EXPECT_EQ(std::bit_cast<uint32_t>(sine), std::bit_cast<uint32_t>(Sin(angle))) << angle;
        EXPECT_EQ(std::bit_cast<uint32_t>(cosine), std::bit_cast<uint32_t>(Cos(angle))) << angle;
    }
}

} // namespace
