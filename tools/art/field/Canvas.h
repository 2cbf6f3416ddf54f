#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math/Color32.h"
#include "engine/core/render/IImageCodec.h"

// A small raster for flat art: shapes are filled by coverage tests at 4 × 4 samples per pixel, so
// edges are smooth and the result is the same on every machine (integer sampling, no clocks).
class Canvas {
public:
    using Inside = std::function<bool(float x, float y)>;  // pixel units, y down from the top

    // Starts clear (a default Color32 is opaque black).
    Canvas(int width, int height)
        : mWidth(width), mHeight(height), mPixels(std::size_t(width) * height, engine::Color32(0, 0, 0, 0))
    {
    }

    int width() const { return mWidth; }
    int height() const { return mHeight; }

    // Blends the colour over the shape's covered share of each pixel inside the box.
    void Fill(const Inside& inside, engine::Color32 color, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1)
    {
        if (x1 < 0) x1 = mWidth;
        if (y1 < 0) y1 = mHeight;
        x0 = std::max(x0, 0);
        y0 = std::max(y0, 0);
        x1 = std::min(x1, mWidth);
        y1 = std::min(y1, mHeight);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                int covered = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        if (inside(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.0f,
                                   static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.0f))
                            ++covered;
                if (covered > 0) Blend(x, y, color, covered);
            }
        }
    }

    void Circle(float cx, float cy, float r, engine::Color32 color)
    {
        Fill([=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }, color,
             static_cast<int>(cx - r) - 1, static_cast<int>(cy - r) - 1, static_cast<int>(cx + r) + 2,
             static_cast<int>(cy + r) + 2);
    }
    // An axis-aligned box with rounded corners of radius r.
    void RoundRect(float left, float top, float right, float bottom, float r, engine::Color32 color)
    {
        Fill(
            [=](float x, float y) {
                const float dx = std::max({left + r - x, 0.0f, x - (right - r)});
                const float dy = std::max({top + r - y, 0.0f, y - (bottom - r)});
                return x >= left && x <= right && y >= top && y <= bottom && dx * dx + dy * dy <= r * r;
            },
            color, static_cast<int>(left) - 1, static_cast<int>(top) - 1, static_cast<int>(right) + 2,
            static_cast<int>(bottom) + 2);
    }
    // A convex polygon, points in order.
    void Polygon(const std::vector<std::pair<float, float>>& points, engine::Color32 color)
    {
        Fill(
            [&points](float x, float y) {
                bool positive = false;
                bool negative = false;
                for (std::size_t i = 0; i < points.size(); ++i) {
                    const auto [ax, ay] = points[i];
                    const auto [bx, by] = points[(i + 1) % points.size()];
                    const float cross = (bx - ax) * (y - ay) - (by - ay) * (x - ax);
                    positive |= cross > 0;
                    negative |= cross < 0;
                }
                return !(positive && negative);
            },
            color);
    }
    // A thick segment with round ends.
    void Line(float ax, float ay, float bx, float by, float halfWidth, engine::Color32 color)
    {
        Fill(
            [=](float x, float y) {
                const float vx = bx - ax;
                const float vy = by - ay;
                const float length2 = vx * vx + vy * vy;
                const float t = length2 > 0 ? std::clamp(((x - ax) * vx + (y - ay) * vy) / length2, 0.0f, 1.0f) : 0;
                const float dx = ax + t * vx - x;
                const float dy = ay + t * vy - y;
                return dx * dx + dy * dy <= halfWidth * halfWidth;
            },
            color);
    }

    // Top row first, as image files store them.
    engine::DecodedImage Image() const { return {mWidth, mHeight, mPixels}; }

private:
    void Blend(int x, int y, engine::Color32 color, int covered)
    {
        engine::Color32& dst = mPixels[std::size_t(y) * mWidth + x];
        const int srcA = color.a * covered / 16;
        const int outA = srcA + dst.a * (255 - srcA) / 255;
        if (outA == 0) return;
        auto mix = [&](int s, int d) { return (s * srcA + d * dst.a * (255 - srcA) / 255) / outA; };
        dst = engine::Color32(static_cast<std::uint8_t>(mix(color.r, dst.r)),
                              static_cast<std::uint8_t>(mix(color.g, dst.g)),
                              static_cast<std::uint8_t>(mix(color.b, dst.b)), static_cast<std::uint8_t>(outA));
    }

    int mWidth;
    int mHeight;
    std::vector<engine::Color32> mPixels;
};
