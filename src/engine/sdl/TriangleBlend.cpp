/*
 * Fills a textured triangle row by row, in integer arithmetic once its corners and texture
 * coordinates are truncated. Three edge values decide whether a pixel centre is covered and then
 * serve as the weights that pick its texel. The covered texels of a row gather in the caller's
 * scratch vector and go to BlendModulated as a strip one pixel high, which applies the tint.
 */
#include "engine/sdl/TriangleBlend.h"

#include <algorithm>
#include <cstdlib>

#include "engine/sdl/StretchCache.h"

namespace engine {

namespace {

// Corners in fixed point with one fractional bit, as SDL keeps them.
constexpr int kFractionBits = 1;

struct Point {
    std::int64_t x = 0;
    std::int64_t y = 0;
};

// Twice the signed area of a, b and (x, y): with y downwards, positive when the point lies to the
// right of the way from a to b, 0 on the line.
std::int64_t Cross(const Point& a, const Point& b, std::int64_t x, std::int64_t y)
{
    return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
}

// Whether the edge from a to b is a top or a left edge of the triangle (its pixel centres are in).
bool IsTopLeft(const Point& a, const Point& b, bool clockwise)
{
    // A clockwise triangle runs its top edge rightwards and its left edges upwards; the other
    // winding reverses both.
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

Point Whole(const RenderVertex& v)
{
    return {static_cast<std::int64_t>(static_cast<int>(v.x)), static_cast<std::int64_t>(static_cast<int>(v.y))};
}

}  // namespace

RectInt TriangleReach(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c)
{
    const Point p[3] = {Whole(a), Whole(b), Whole(c)};
    const auto x0 = static_cast<int>(std::min({p[0].x, p[1].x, p[2].x}));
    const auto y0 = static_cast<int>(std::min({p[0].y, p[1].y, p[2].y}));
    const auto x1 = static_cast<int>(std::max({p[0].x, p[1].x, p[2].x}));
    const auto y1 = static_cast<int>(std::max({p[0].y, p[1].y, p[2].y}));
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

void BlendTriangleLikeSdl(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c,
                          const TexelSource& texture, const PixelTarget& target, Color32 tint,
                          std::vector<std::uint32_t>& row)
{
    const RenderVertex* corners[3] = {&a, &b, &c};
    Point d[3];
    Point s[3];
    for (int k = 0; k < 3; ++k) {
        const Point whole = Whole(*corners[k]);
        d[k] = {whole.x << kFractionBits, whole.y << kFractionBits};
        s[k] = {static_cast<std::int64_t>(static_cast<int>(corners[k]->u * static_cast<float>(texture.width - 1))),
                static_cast<std::int64_t>(static_cast<int>(corners[k]->v * static_cast<float>(texture.height - 1)))};
    }
    std::int64_t area = Cross(d[0], d[1], d[2].x, d[2].y);
    const bool clockwise = area > 0;
    area = std::abs(area);
    // Corners that truncation puts on one line end here, before area becomes a divisor.
    if (area == 0) return;
    const int sign = clockwise ? 1 : -1;
    // A centre exactly on an edge has weight 0, and the −1 rejects it unless the edge is top or
    // left, so triangles sharing an edge don't both draw it. For corners (0,0), (4,0), (0,4),
    // pixel (3,0) has its centre at (7,1) in doubled units and w0 = 0 on a right edge, so row 0
    // covers x 0 to 2.
    const std::int64_t bias[3] = {IsTopLeft(d[1], d[2], clockwise) ? 0 : -1, IsTopLeft(d[2], d[0], clockwise) ? 0 : -1,
                                  IsTopLeft(d[0], d[1], clockwise) ? 0 : -1};
    const RectInt reach = TriangleReach(a, b, c);
    row.resize(static_cast<std::size_t>(reach.width));
    const RectInt whole(0, 0, target.width, target.height);
    constexpr std::int64_t kHalf = (1 << kFractionBits) / 2;
    for (int y = reach.y; y < reach.yMax(); ++y) {
        const std::int64_t py = (static_cast<std::int64_t>(y) << kFractionBits) + kHalf;
        int first = -1;
        int count = 0;
        for (int x = reach.x; x < reach.xMax(); ++x) {
            const std::int64_t px = (static_cast<std::int64_t>(x) << kFractionBits) + kHalf;
            const std::int64_t w0 = sign * Cross(d[1], d[2], px, py);
            const std::int64_t w1 = sign * Cross(d[2], d[0], px, py);
            const std::int64_t w2 = sign * Cross(d[0], d[1], px, py);
            if (w0 + bias[0] < 0 || w1 + bias[1] < 0 || w2 + bias[2] < 0) {
                if (first >= 0) break;  // a triangle's row is one run
                continue;
            }
            // The three weights add up to area, so w2 is implied by measuring from corner 2.
            const auto sx = static_cast<int>((w0 * (s[0].x - s[2].x) + w1 * (s[1].x - s[2].x) + s[2].x * area) / area);
            const auto sy = static_cast<int>((w0 * (s[0].y - s[2].y) + w1 * (s[1].y - s[2].y) + s[2].y * area) / area);
            if (first < 0) first = x;
            row[static_cast<std::size_t>(count++)] =
                texture.pixels[static_cast<std::size_t>(std::clamp(sy, 0, texture.height - 1)) *
                                   static_cast<std::size_t>(texture.width) +
                               static_cast<std::size_t>(std::clamp(sx, 0, texture.width - 1))];
        }
        if (count > 0) BlendModulated(row.data(), count, 1, target, first, y, whole, tint, BlendMode::Alpha);
    }
}

}  // namespace engine
