/*
 * Keeps a pixel rectangle as a corner and a size, and derives its far edges and its emptiness from
 * them on demand.
 */
#pragma once

namespace engine {

// A rectangle of whole pixels: minimum corner and size.
struct RectInt {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr RectInt() = default;
    constexpr RectInt(int x_, int y_, int width_, int height_) : x(x_), y(y_), width(width_), height(height_) {}

    // One past the last column: x 2 with width 3 covers columns 2 to 4 and gives 5.
    constexpr int xMax() const { return x + width; }
    constexpr int yMax() const { return y + height; }
    constexpr bool empty() const { return width <= 0 || height <= 0; }

    friend constexpr bool operator==(const RectInt& a, const RectInt& b)
    {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
    friend constexpr bool operator!=(const RectInt& a, const RectInt& b) { return !(a == b); }
};

}  // namespace engine
