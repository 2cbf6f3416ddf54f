/*
 * Supplies 2D arithmetic on plain values: the operators and static helpers return new vectors, and
 * only the compound assignments change their operand. Length, distance, normalizing, stepping and
 * equality all rest on the squared magnitude, while Lerp is LerpUnclamped with its factor limited
 * first.
 */
#pragma once

#include <cmath>

namespace engine {

// A 2D point or direction. Equality is approximate (squared distance below 1e-10), because game
// code compares computed positions with ==.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector2 normalized() const
    {
        const float length = magnitude();
        // Too short a vector gives zero, which avoids dividing by a length near 0; (3, 4) has
        // length 5 and gives (0.6, 0.8).
        return length > 1e-5f ? Vector2(x / length, y / length) : zero();
    }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return Vector2(a.x - b.x, a.y - b.y).magnitude(); }
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t)
    {
        // A factor outside 0..1 extrapolates: from 2 to 6, t = 1.5 gives 8.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t)
    {
        return LerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistance)
    {
        const Vector2 delta(target.x - current.x, target.y - current.y);
        const float distance = delta.magnitude();
        // Returning the target itself prevents overshoot and rounding drift on arrival. The zero
        // test matters for a negative maxDistance, where the division below would otherwise be by
        // 0.
        if (distance <= maxDistance || distance == 0.0f) return target;
        // From (0, 0) towards (3, 4) with maxDistance 2, the distance is 5 and the result (1.2,
        // 1.6).
        return {current.x + delta.x / distance * maxDistance, current.y + delta.y / distance * maxDistance};
    }

    Vector2& operator+=(Vector2 o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vector2& operator*=(float s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    Vector2& operator/=(float s)
    {
        x /= s;
        y /= s;
        return *this;
    }

    friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
    friend Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
    // The tolerance is a distance of about 0.00001 and is not transitive: x values 0, 0.000008 and
    // 0.000016 match their neighbours, but the first and last differ.
    friend bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < 1e-10f; }
    friend bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }
};

}  // namespace engine
