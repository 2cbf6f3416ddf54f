/*
 * Carries a float colour by value, with blending, tinting and adding done channel by channel. No
 * operator clamps its result, so sums and products may leave 0..1; comparison goes through Vector4
 * and takes its tolerance from there.
 */
#pragma once

#include "engine/core/math/Mathf.h"
#include "engine/core/math/Vector4.h"

namespace engine {

// A colour with float channels in 0..1 (values outside are kept: shaders accept them).
// Equality is approximate, as for vectors.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    // Not full red plus full green: green is about 0.92 and blue slightly above 0.
    static constexpr Color yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    static Color Lerp(Color x, Color y, float t)
    {
        // Limits t, not the channels: t of 1.5 acts as 1, while endpoints outside 0..1 still blend
        // unclamped.
        t = Mathf::Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }

    constexpr explicit operator Vector4() const { return {r, g, b, a}; }

    // Alpha is scaled too, so halving an opaque colour also leaves it at alpha 0.5.
    friend Color operator*(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
    friend Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    friend Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend bool operator==(Color x, Color y) { return static_cast<Vector4>(x) == static_cast<Vector4>(y); }
    friend bool operator!=(Color x, Color y) { return !(x == y); }
};

}  // namespace engine
