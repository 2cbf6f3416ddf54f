/*
 * Extends the 2D arithmetic to three axes and ties the two types together through conversions. A
 * Vector2 turns into a Vector3 implicitly with z at 0, while the way back must be written out
 * because it drops z. As in 2D, the operators and helpers work on copies, the compound assignments
 * change their operand, and the length-based operations share the squared magnitude.
 */
#pragma once

#include <cmath>

#include "engine/core/math/Vector2.h"

namespace engine {

// A 3D point or direction (left-handed: x right, y up, z forward). Equality is approximate
// (squared distance below 1e-10), because game code compares computed positions with ==.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Implicit, so a 2D vector can be passed wherever a 3D one is expected; z keeps its default of
    // 0.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y) {}

    // Explicit because it loses z. Were it implicit too, adding a Vector2 to a Vector3 would be
    // ambiguous, since either operand could convert to the other's type.
    constexpr explicit operator Vector2() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector3 normalized() const
    {
        const float length = magnitude();
        // The threshold keeps a near-zero length out of the division; such a vector gives zero
        // rather than a unit vector, so callers cannot count on length 1.
        return length > 1e-5f ? Vector3(x / length, y / length, z / length) : zero();
    }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vector3 Cross(Vector3 a, Vector3 b)
    {
        // The order of the operands sets the sign: right cross up gives forward, (0, 0, 1), and up
        // cross right gives back.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).magnitude(); }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t)
    {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t)
    {
        // Limits t to 0..1, so the result stays between the two ends: t = 1.5 acts as 1 and t = -1
        // as 0.
        return LerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
    }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance)
    {
        const Vector3 delta(target.x - current.x, target.y - current.y, target.z - current.z);
        const float distance = delta.magnitude();
        // A step that reaches the target lands on it exactly. The zero test covers a negative
        // maxDistance at the target, which would otherwise divide by 0 in the next line.
        if (distance <= maxDistance || distance == 0.0f) return target;
        // The share of the remaining way to cover: a distance of 5 with maxDistance 2 gives 0.4. A
        // negative maxDistance makes it negative and moves away from the target.
        const float k = maxDistance / distance;
        return {current.x + delta.x * k, current.y + delta.y * k, current.z + delta.z * k};
    }

    Vector3& operator+=(Vector3 o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o)
    {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vector3& operator*=(float s)
    {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    Vector3& operator/=(float s)
    {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }

    friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    friend bool operator==(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < 1e-10f; }
    friend bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }
};

}  // namespace engine
