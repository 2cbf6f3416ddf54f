/*
 * Turns a triangle into one run of pixels per row and shades each run from the texture. Snap puts
 * the corners on an integer grid, Edge and OwnsEdge decide which side of each edge counts as
 * inside, and EdgeRow cuts a row down to the pixels that all three edges accept.
 * FillTexturedTriangle then steps the same edge values along the run as barycentric weights, picks
 * a texel, tints it and blends it. Coverage is decided in integers; floating point serves only for
 * the bounding box and the texture coordinates.
 */
#include "engine/sdl/SoftwareTriangle.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

constexpr double kSubPixels = 256.0;
// Half of 256 units, which places a pixel's centre: pixel 3 has its centre at 3 * 256 + 128 = 896.
constexpr std::int64_t kHalfPixel = 128;

struct Corner {
    std::int64_t x;
    std::int64_t y;
    double u;
    double v;
};

Corner Snap(const RenderVertex& vertex)
{
    return {std::llround(static_cast<double>(vertex.x) * kSubPixels),
            std::llround(static_cast<double>(vertex.y) * kSubPixels), vertex.u, vertex.v};
}

// Twice the signed area of the triangle from, to, (x, y): zero on the line, with the sign telling
// the side. It is linear in x and y, which lets EdgeRow step along a row by addition.
std::int64_t Edge(const Corner& from, const Corner& to, std::int64_t x, std::int64_t y)
{
    return (to.x - from.x) * (y - from.y) - (to.y - from.y) * (x - from.x);
}

// The top and left edges own the pixel centres on them (as a blit's rectangle does), so of the two
// directions a shared edge is walked in, one per triangle, exactly one owns them.
bool OwnsEdge(const Corner& from, const Corner& to)
{
    // This relies on corners ordered for a positive area with y pointing down: an edge walked
    // upwards is then a left edge, and a level one walked to the right is a top edge.
    const std::int64_t dy = to.y - from.y;
    return dy < 0 || (dy == 0 && to.x > from.x);
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b)  // b > 0
{
    // C++ division rounds towards zero, so negative values need their own form: for -7 / 2 it
    // gives -((7 + 1) / 2) = -4, not -3.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// One edge along a row of pixel centres: its value at the row's first pixel plus step per pixel,
// and the pixels it keeps inside (value > 0, or 0 on an edge it owns).
struct EdgeRow {
    // One pixel is 256 units in x, hence the factor in step. The values are integers, so "greater
    // than 0" can be tested as "at least 1" for an edge that is not owned.
    EdgeRow(const Corner& from, const Corner& to, bool owned, std::int64_t firstX, std::int64_t y)
        : start(Edge(from, to, firstX, y)), step(-(to.y - from.y) * 256), least(owned ? 0 : 1)
    {
    }
    std::int64_t At(int offset) const { return start + step * offset; }
    // Narrows [from, to) (pixels, the row starting at x0) to where start + step·k >= least.
    void Limit(int x0, int& from, int& to) const
    {
        // Solves the inequality for k instead of testing pixels. With start -1000, step 256 and
        // least 0, need is 1000 and k = ceil(1000 / 256) = 4: pixel 3 has the value -232, pixel 4
        // has 24.
        const std::int64_t need = least - start;  // step·k >= need
        // A level edge has the same value along the whole row, so the row is kept or emptied as a
        // whole.
        if (step == 0) {
            if (need > 0) to = from;
            return;
        }
        if (step > 0) {
            const std::int64_t k = -FloorDiv(-need, step);  // ceil(need / step)
            // Compared and capped in 64 bits before narrowing, since k can be far outside int for
            // a nearly level edge. Capping at to leaves an empty range, not a reversed one.
            if (k > static_cast<std::int64_t>(from - x0)) from = static_cast<int>(std::min<std::int64_t>(k + x0, to));
        } else {
            const std::int64_t k = FloorDiv(-need, -step);  // floor(need / step) with step < 0
            if (k + 1 < static_cast<std::int64_t>(to - x0))
                to = static_cast<int>(std::max<std::int64_t>(k + 1 + x0, from));
        }
    }

    std::int64_t start;
    std::int64_t step;
    std::int64_t least;
};

std::uint32_t Modulate(std::uint32_t texel, Color32 color)
{
    // A factor of 255 gives each channel back unchanged, so white can skip the arithmetic.
    if (color == Color32::white()) return texel;
    const auto channel = [](std::uint32_t value, std::uint8_t factor) { return value * factor / 255u; };
    return channel(texel >> 24, color.a) << 24 | channel(texel >> 16 & 0xffu, color.r) << 16 |
           channel(texel >> 8 & 0xffu, color.g) << 8 | channel(texel & 0xffu, color.b);
}

std::uint32_t AddArgb(std::uint32_t src, std::uint32_t dst)
{
    // The source is weighted by its alpha and the sum stops at 255, so a bright channel cannot
    // carry into its neighbour. The destination keeps its own alpha.
    const std::uint32_t alpha = src >> 24;
    const auto channel = [alpha](std::uint32_t s, std::uint32_t d) { return std::min(255u, d + s * alpha / 255u); };
    return (dst & 0xff000000u) | channel(src >> 16 & 0xffu, dst >> 16 & 0xffu) << 16 |
           channel(src >> 8 & 0xffu, dst >> 8 & 0xffu) << 8 | channel(src & 0xffu, dst & 0xffu);
}

int TexelIndex(double coordinate, int size)
{
    const double scaled = std::floor(coordinate * static_cast<double>(size));
    // A coordinate of exactly 1 would land one past the end: with size 16, 0.5 gives texel 8,
    // while 1.0 gives 16 and is pulled back to 15. Slightly negative rounding results go to 0.
    return static_cast<int>(std::clamp(scaled, 0.0, static_cast<double>(size - 1)));
}

}  // namespace

void FillTexturedTriangle(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c,
                          const TexelSource& texture, const PixelTarget& target, BlendMode blend, bool clipped,
                          const RectInt& clip)
{
    if (texture.pixels == nullptr || texture.width <= 0 || texture.height <= 0 || target.pixels == nullptr) return;
    Corner p0 = Snap(a);
    Corner p1 = Snap(b);
    Corner p2 = Snap(c);
    std::int64_t area = Edge(p0, p1, p2.x, p2.y);
    // Corners in one line after snapping cover no pixel, and the area is divided by below.
    if (area == 0) return;
    // Swapping two corners makes the inside positive for either winding. It must come before the
    // ownership tests, which depend on the direction of the edges.
    if (area < 0) {
        std::swap(p1, p2);
        area = -area;
    }
    const bool owns0 = OwnsEdge(p1, p2);
    const bool owns1 = OwnsEdge(p2, p0);
    const bool owns2 = OwnsEdge(p0, p1);

    // The box is one pixel wider on each side to allow for snapping and rounding; the edge tests
    // decide the exact coverage, so the spare pixels cost little.
    int x0 = static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))) - 1;
    int y0 = static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))) - 1;
    int x1 = static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))) + 1;
    int y1 = static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))) + 1;
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, target.width);
    y1 = std::min(y1, target.height);
    if (clipped) {
        x0 = std::max(x0, clip.x);
        y0 = std::max(y0, clip.y);
        x1 = std::min(x1, clip.xMax());
        y1 = std::min(y1, clip.yMax());
    }
    if (x0 >= x1 || y0 >= y1) return;
    // One corner's colour stands for all three, so callers must pass triangles of a single colour.
    const Color32 color = a.color;
    // The three edge values at a point add up to area, so scaled by this they add up to 1. Each
    // belongs to the corner opposite its edge: w0, from the edge p1 to p2, weighs p0.
    const double scale = 1.0 / static_cast<double>(area);
    const std::int64_t firstX = static_cast<std::int64_t>(x0) * 256 + kHalfPixel;
    for (int y = y0; y < y1; ++y) {
        const std::int64_t cy = static_cast<std::int64_t>(y) * 256 + kHalfPixel;
        // Each edge is linear along the row; its inside is a half-line of pixels found exactly.
        int from = x0;
        int to = x1;
        const EdgeRow edges[3] = {EdgeRow(p1, p2, owns0, firstX, cy), EdgeRow(p2, p0, owns1, firstX, cy),
                                  EdgeRow(p0, p1, owns2, firstX, cy)};
        for (const EdgeRow& edge : edges) edge.Limit(x0, from, to);
        if (from >= to) continue;
        std::int64_t w0 = edges[0].At(from - x0);
        std::int64_t w1 = edges[1].At(from - x0);
        std::int64_t w2 = edges[2].At(from - x0);
        // The pitch is in bytes, so the row is found before the cast to 32-bit pixels.
        auto* row = reinterpret_cast<std::uint32_t*>(target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch);
        for (int x = from; x < to; ++x) {
            const double l0 = static_cast<double>(w0) * scale;
            const double l1 = static_cast<double>(w1) * scale;
            const double l2 = static_cast<double>(w2) * scale;
            w0 += edges[0].step;
            w1 += edges[1].step;
            w2 += edges[2].step;
            const int tx = TexelIndex(l0 * p0.u + l1 * p1.u + l2 * p2.u, texture.width);
            const int ty = TexelIndex(l0 * p0.v + l1 * p1.v + l2 * p2.v, texture.height);
            const std::uint32_t texel =
                Modulate(texture.pixels[static_cast<std::size_t>(ty) * static_cast<std::size_t>(texture.width) +
                                        static_cast<std::size_t>(tx)],
                         color);
            switch (blend) {
                case BlendMode::Opaque:
                    row[x] = texel;
                    break;
                case BlendMode::Additive:
                    row[x] = AddArgb(texel, row[x]);
                    break;
                case BlendMode::Alpha:
                    row[x] = BlendArgb(texel, row[x]);
                    break;
            }
        }
    }
}

}  // namespace engine
