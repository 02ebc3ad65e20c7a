/*
 * Plane vectors, angles in degrees and poses made of the two. Vector2 is a plain value whose
 * compound operators go through the binary ones. Angles turn into radians only inside Rotate,
 * while Pose::Lerp blends the position in a straight line and the rotation the short way round.
 */
#pragma once

#include "engine/maths/PortableMath.h"

#include <cmath>

namespace Engine {

constexpr float Pi = 3.14159265358979323846f;
constexpr float DegToRad = Pi / 180.0f;
constexpr float RadToDeg = 180.0f / Pi;

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vector2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float SquaredLength() const { return x * x + y * y; }
    Vector2 Normalized() const;

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // Positive when b is turned from +x towards +y relative to a: (1, 0) and (0, 1) give 1,
    // swapped they give -1, and parallel vectors give 0.
    static constexpr float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static Vector2 Rotate(Vector2 v, float degrees);
};

constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

// A vector no longer than 1e-6 comes back as zero instead of being divided by almost nothing, so
// the result need not have unit length.
inline Vector2 Vector2::Normalized() const {
    const float length = Length();
    return length > 1e-6f ? *this / length : Vector2{};
}

inline Vector2 Vector2::Rotate(Vector2 v, float degrees) {
    float s = 0.0f;
    float c = 0.0f;
    SinCos(degrees * DegToRad, s, c);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Wraps an angle in degrees into (-180, 180].
float WrapDegrees(float degrees);
// Interpolates angles the short way round.
float LerpDegrees(float from, float to, float t);

// A position with a rotation in degrees: what a rigid body has and what the renderer interpolates.
struct Pose {
    Vector2 position;
    float rotation = 0.0f;

    bool operator==(const Pose&) const = default;
    // The rotation is not wrapped after blending: from 170 to -170, halfway gives 180 and t = 1
    // gives 190.
    static Pose Lerp(const Pose& from, const Pose& to, float t);
};

} // namespace Engine
