/*
 * Rasterises flat shapes into a grid of floating-point RGBA pixels. A shape is a function that
 * tells whether a point lies inside it, and the functions in the shapes namespace build simple
 * ones or combine them into larger ones. Fill asks the shape about sixteen points in each pixel of
 * a square, and Blend lays the colour over that pixel by the share of hits. Fills take effect in
 * call order, so a later one covers an earlier one.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math/Color.h"

// A small RGBA canvas, top row first, that fills shapes given as point tests with 4 x 4
// supersampling and "over" blending. Pure arithmetic, so its output is the same on every run.
class Canvas {
public:
    using Shape = std::function<bool(float x, float y)>;

    Canvas(int width, int height)
        : mWidth(width), mHeight(height), mPixels(static_cast<std::size_t>(width * height), engine::Color(0, 0, 0, 0))
    {
    }

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    const std::vector<engine::Color>& pixels() const { return mPixels; }

    // Shapes are tested in the box's own coordinates: (0, 0) its top-left, size units across.
    void Fill(const Shape& shape, engine::Color color, int boxX = 0, int boxY = 0, int boxSize = 0)
    {
        const int size = boxSize > 0 ? boxSize : mWidth;
        // The box is 64 units across whatever its size in pixels: in a 32 px box a pixel is 2
        // units wide. Without a box size, the canvas width sets the square.
        const float unit = 64.0f / static_cast<float>(size);
        // Only the right and bottom sides are clipped to the canvas, so boxX and boxY must not be
        // negative.
        for (int py = boxY; py < boxY + size && py < mHeight; ++py) {
            for (int px = boxX; px < boxX + size && px < mWidth; ++px) {
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx) {
                        const float x = (static_cast<float>(px - boxX) + (static_cast<float>(sx) + 0.5f) / 4.0f) * unit;
                        const float y = (static_cast<float>(py - boxY) + (static_cast<float>(sy) + 0.5f) / 4.0f) * unit;
                        if (shape(x, y)) ++hits;
                    }
                if (hits == 0) continue;
                Blend(mPixels[static_cast<std::size_t>(py * mWidth + px)], color, static_cast<float>(hits) / 16.0f);
            }
        }
    }

private:
    static void Blend(engine::Color& dst, engine::Color src, float coverage)
    {
        // Colours are stored with plain, not premultiplied, alpha. Half-covered white over a
        // transparent pixel stays white with alpha 0.5; over opaque black it becomes mid grey with
        // alpha 1.
        const float a = src.a * coverage;
        const float outA = a + dst.a * (1.0f - a);
        // Nothing visible in either colour, and mix would divide by zero.
        if (outA <= 0.0f) return;
        auto mix = [&](float s, float d) { return (s * a + d * dst.a * (1.0f - a)) / outA; };
        dst = {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), outA};
    }

    int mWidth;
    int mHeight;
    std::vector<engine::Color> mPixels;
};

// Shapes in a 64-unit box.
namespace shapes {

inline Canvas::Shape Circle(float cx, float cy, float r)
{
    return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

// The outer radius comes before the inner one; swapped, the ring is empty.
inline Canvas::Shape Ring(float cx, float cy, float outer, float inner)
{
    return [=](float x, float y) {
        const float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d <= outer * outer && d >= inner * inner;
    };
}

inline Canvas::Shape RoundRect(float x0, float y0, float x1, float y1, float radius)
{
    return [=](float x, float y) {
        if (x < x0 || x > x1 || y < y0 || y > y1) return false;
        // Distance past the straight part of the side, zero along it; only in a corner do both
        // distances count.
        const float qx = std::max({x0 + radius - x, 0.0f, x - (x1 - radius)});
        const float qy = std::max({y0 + radius - y, 0.0f, y - (y1 - radius)});
        return qx * qx + qy * qy <= radius * radius;
    };
}

inline Canvas::Shape Rect(float x0, float y0, float x1, float y1)
{
    return [=](float x, float y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
}

// A line of that thickness with round ends.
inline Canvas::Shape Segment(float ax, float ay, float bx, float by, float thickness)
{
    return [=](float x, float y) {
        const float dx = bx - ax, dy = by - ay;
        const float len2 = dx * dx + dy * dy;
        // Position along the line of the nearest point, 0 at a and 1 at b. Clamping it gives the
        // round ends, and a line of no length becomes a disc.
        float t = len2 > 0.0f ? ((x - ax) * dx + (y - ay) * dy) / len2 : 0.0f;
        t = std::clamp(t, 0.0f, 1.0f);
        const float ex = ax + t * dx - x, ey = ay + t * dy - y;
        // Compares with half the thickness squared: thickness 8 allows a distance of 4.
        return ex * ex + ey * ey <= thickness * thickness * 0.25f;
    };
}

// Even-odd rule over the points (x0, y0, x1, y1, ...).
inline Canvas::Shape Polygon(std::vector<float> points)
{
    return [points = std::move(points)](float x, float y) {
        bool inside = false;
        const std::size_t n = points.size() / 2;
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const float xi = points[2 * i], yi = points[2 * i + 1];
            const float xj = points[2 * j], yj = points[2 * j + 1];
            // Counts the edges crossed to the right of the point; an odd count means inside. The
            // first test also rules out level edges, whose division would be by zero. Point order
            // does not matter, and concave outlines work.
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
        }
        return inside;
    };
}

inline Canvas::Shape Star(float cx, float cy, float outer, float inner)
{
    std::vector<float> points;
    for (int i = 0; i < 10; ++i) {
        // Starts at minus a quarter turn, which is straight up with y down, and goes on in steps
        // of 36 degrees, outer and inner points in turn.
        const float angle = -1.5707963f + static_cast<float>(i) * 3.14159265f / 5.0f;
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back(cx + r * std::cos(angle));
        points.push_back(cy + r * std::sin(angle));
    }
    return Polygon(std::move(points));
}

inline Canvas::Shape Minus(Canvas::Shape a, Canvas::Shape b)
{
    return [a = std::move(a), b = std::move(b)](float x, float y) { return a(x, y) && !b(x, y); };
}

inline Canvas::Shape Union(std::vector<Canvas::Shape> parts)
{
    return [parts = std::move(parts)](float x, float y) {
        return std::any_of(parts.begin(), parts.end(), [&](const Canvas::Shape& s) { return s(x, y); });
    };
}

// The shape scaled by s about (0, 0) and moved by (dx, dy), in the 64-unit box.
inline Canvas::Shape Place(Canvas::Shape shape, float s, float dx, float dy)
{
    // The point is taken back to the shape's own coordinates, hence the inverse: with s = 0.7 and
    // a move of (10, 20), the point (32.4, 42.4) asks the shape about (32, 32). s must not be
    // zero.
    return [shape = std::move(shape), s, dx, dy](float x, float y) { return shape((x - dx) / s, (y - dy) / s); };
}

}  // namespace shapes
