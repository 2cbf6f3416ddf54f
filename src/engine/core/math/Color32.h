#pragma once

#include <cstdint>

#include "engine/core/math/Color.h"
#include "engine/core/math/Mathf.h"

namespace engine {

// A colour with byte channels, laid out r, g, b, a in memory (the pixel format of textures and of
// the vertices handed to the render device).
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255)
        : r(r_), g(g_), b(b_), a(a_)
    {
    }

    static constexpr Color32 white() { return {255, 255, 255, 255}; }
    static constexpr Color32 clear() { return {0, 0, 0, 0}; }

    // Channels clamped to 0..1 and rounded.
    static std::uint8_t ToByte(float value)
    {
        const float clamped = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
        return static_cast<std::uint8_t>(clamped * 255.0f + 0.5f);
    }
    static Color32 FromColor(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    friend constexpr bool operator==(Color32 x, Color32 y)
    {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }
    friend constexpr bool operator!=(Color32 x, Color32 y) { return !(x == y); }
};

static_assert(sizeof(Color32) == 4, "Color32 is four packed bytes");

}  // namespace engine
