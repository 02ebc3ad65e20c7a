#include "engine/maths/PortableMath.h"

#include <cstdint>
#include <cstring>

// No <cmath> here: this file defines the C library's sinf, cosf and atan2f itself.

namespace Engine {

namespace {

constexpr double HalfPi = 0x1.921fb54442d18p+0;
constexpr double QuarterPi = 0x1.921fb54442d18p-1;
constexpr double PiValue = 0x1.921fb54442d18p+1;
constexpr double TwoOverPi = 0x1.45f306dc9c883p-1;
// pi/2 in two parts; the head has 33 significant bits, so k * head is exact for every |k| < 2^20.
constexpr double HalfPiHead = 0x1.921fb544p+0;
constexpr double HalfPiTail = 0x1.0b4611a626331p-34;
constexpr uint32_t PreciseLimitBits = 0x49800000u; // 2^20 as a float
// The largest float below pi/4: up to it the reduction leaves the angle as it is (k = 0, r = x exactly).
constexpr uint32_t BelowQuarterPiBits = 0x3f490fdau;
constexpr uint32_t InfinityBits = 0x7f800000u;
// Adding and removing 1.5 * 2^52 rounds a double below 2^51 to the nearest integer, ties to even.
constexpr double RoundingShift = 0x1.8p52;
constexpr double TwoPiValue = 0x1.921fb54442d18p+2;
constexpr float FloatMax = 0x1.fffffep+127f;

double Magnitude(double value) {
    return value < 0.0 ? -value : value;
}

uint32_t BitsOf(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

bool SignBit(float value) {
    return (BitsOf(value) >> 31) != 0;
}

// Exact remainder of a finite x by y > 0 with the sign of x, by repeated exact subtraction of y times a
// power of two: what fmod does, written out so that no library is involved.
double ExactRemainder(double x, double y) {
    const bool negative = x < 0.0;
    double rest = Magnitude(x);
    while (rest >= y) {
        double part = y;
        while (part * 2.0 <= rest) {
            part *= 2.0;
        }
        rest -= part;
    }
    return negative ? -rest : rest;
}

// Taylor series on |r| <= pi/4 + a little; the first term left out is below 2e-10 of the result,
// far under half a float ulp (3e-8).
double SinKernel(double r) {
    const double r2 = r * r;
    const double p =
        -1.0 / 6.0 +
        r2 * (1.0 / 120.0 + r2 * (-1.0 / 5040.0 + r2 * (1.0 / 362880.0 + r2 * (-1.0 / 39916800.0))));
    return r + r * r2 * p;
}

double CosKernel(double r) {
    const double r2 = r * r;
    const double p = 1.0 / 24.0 + r2 * (-1.0 / 720.0 + r2 * (1.0 / 40320.0 + r2 * (-1.0 / 3628800.0)));
    return 1.0 - 0.5 * r2 + r2 * r2 * p;
}

struct Reduced {
    double r;
    int quadrant;
};

// x = k * pi/2 + r with |r| <= pi/4 (a hair more for the largest x), for |x| < 2^20.
Reduced Reduce(double x) {
    const double k = (x * TwoOverPi + RoundingShift) - RoundingShift;
    const double r = (x - k * HalfPiHead) - k * HalfPiTail;
    return {r, static_cast<int>(static_cast<int64_t>(k) & 3)};
}

// atan(t) for 0 <= t <= 1: t above tan(pi/8) goes through atan(t) = pi/4 + atan((t - 1) / (t + 1)), so the
// series only ever sees |u| <= 0.4143, where twelve terms leave an error under 1e-10 of the result.
double AtanUnit(double t) {
    constexpr double TanEighthPi = 0x1.a827999fcef32p-2;
    double base = 0.0;
    double u = t;
    if (t > TanEighthPi) {
        base = QuarterPi;
        u = (t - 1.0) / (t + 1.0);
    }
    const double u2 = u * u;
    double series = 1.0 / 23.0;
    for (int n = 21; n >= 1; n -= 2) {
        series = 1.0 / n - u2 * series;
    }
    return base + u * series;
}

// Box2D asks for the sine and then the cosine of one angle (a rotation's two halves), and every step
// turns each moving body's angle of the step before into a rotation again: pairs are worked out together
// and kept in a small table by angle, which answers about half the calls. What it holds is only ever the
// value a fresh computation gives, so it changes no result.
struct KnownPair {
    uint32_t bits = 0; // +0.0f, whose pair the defaults are
    float sine = 0.0f;
    float cosine = 1.0f;
};
constexpr int PairTableBits = 9;
thread_local KnownPair pairs[1 << PairTableBits];

void Compute(KnownPair& last, uint32_t bits, float radians) {
    last.bits = bits;
    const uint32_t magnitude = bits & 0x7fffffffu;
    double x = radians;
    // Most of a fight's angles are small: they need no reduction, and the kernels alone give the very same
    // bits the reduction leads to (k = 0 and r = x exactly). Zero goes the long way, which keeps its sign.
    if (magnitude <= BelowQuarterPiBits && magnitude != 0u) {
        last.sine = static_cast<float>(SinKernel(x));
        last.cosine = static_cast<float>(CosKernel(x));
        return;
    }
    // One unsigned comparison sends zeros, infinities, NaN and |x| >= 2^20 off the common path.
    if (magnitude - 1u >= PreciseLimitBits - 1u) {
        if (magnitude == 0u) {
            last.sine = radians; // keeps the sign of zero
            last.cosine = 1.0f;
            return;
        }
        if (magnitude >= InfinityBits) {
            last.sine = last.cosine = radians - radians; // NaN
            return;
        }
        x = ExactRemainder(x, TwoPiValue);
    }
    const Reduced reduced = Reduce(x);
    const double s = SinKernel(reduced.r);
    const double c = CosKernel(reduced.r);
    const bool odd = (reduced.quadrant & 1) != 0;
    const double sine = odd ? c : s;
    const double cosine = odd ? s : c;
    last.sine = static_cast<float>((reduced.quadrant & 2) != 0 ? -sine : sine);
    last.cosine = static_cast<float>(((reduced.quadrant + 1) & 2) != 0 ? -cosine : cosine);
}

inline const KnownPair& Pair(float radians) {
    const uint32_t bits = BitsOf(radians);
    KnownPair& known = pairs[(bits * 0x9e3779b1u) >> (32 - PairTableBits)];
    if (bits != known.bits) {
        Compute(known, bits, radians);
    }
    return known;
}

} // namespace

float Sin(float radians) {
    return Pair(radians).sine;
}

float Cos(float radians) {
    return Pair(radians).cosine;
}

void SinCos(float radians, float& sine, float& cosine) {
    const KnownPair& pair = Pair(radians);
    sine = pair.sine;
    cosine = pair.cosine;
}

float Atan2(float y, float x) {
    if (x != x || y != y) {
        return x + y;
    }
    const double ax = Magnitude(x);
    const double ay = Magnitude(y);
    const bool xInfinite = ax > FloatMax;
    const bool yInfinite = ay > FloatMax;
    double angle = 0.0;
    if (yInfinite && xInfinite) {
        angle = QuarterPi;
    } else if (yInfinite || (ax == 0.0 && ay != 0.0)) {
        angle = HalfPi;
    } else if (xInfinite || ay == 0.0) {
        angle = 0.0;
    } else if (ay > ax) {
        angle = HalfPi - AtanUnit(ax / ay);
    } else {
        angle = AtanUnit(ay / ax);
    }
    if (SignBit(x)) {
        angle = PiValue - angle;
    }
    const float result = static_cast<float>(angle);
    return SignBit(y) ? -result : result;
}

} // namespace Engine

// Box2D calls the C library's sinf, cosf and atan2f from its own sources and headers. Defined here, in a
// library linked ahead of the C library, they resolve to the portable ones. The compiler merges Box2D's
// sinf and cosf of one angle (a rotation) into one sincosf, defined here too: the same bits as the two
// calls, for the price of one. The game's own code calls Engine's functions, with those builtins off.
extern "C" {
float sinf(float x) noexcept {
    return Engine::Sin(x);
}
float cosf(float x) noexcept {
    return Engine::Cos(x);
}
void sincosf(float x, float* sine, float* cosine) noexcept {
    Engine::SinCos(x, *sine, *cosine);
}
float atan2f(float y, float x) noexcept {
    return Engine::Atan2(y, x);
}
}
