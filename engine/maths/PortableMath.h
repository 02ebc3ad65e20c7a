#pragma once

namespace Engine {

// Float sine, cosine and arc tangent that give the same bits on every platform: each C library rounds its
// own differently in the last place, and one ulp in an angle grows into a different fight within seconds.
// They use only IEEE-exact operations (add, multiply, divide, compare, exact remainder), so every compiler
// and library agrees. Error: within one ulp, almost always the correctly rounded float, for |x| < 2^20
// radians; beyond that still identical everywhere, only less accurate. Everything that feeds the
// simulation calls these, never std::sin and friends; Box2D reaches them through its sinf/cosf/atan2f.
float Sin(float radians);
float Cos(float radians);
// Both at once, for a rotation: one reduction of the angle.
void SinCos(float radians, float& sine, float& cosine);
float Atan2(float y, float x);

} // namespace Engine
