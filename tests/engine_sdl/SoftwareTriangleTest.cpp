/*
 * Checks the triangle filler's coverage rule by using the picture as a counter: each triangle adds
 * 1 to the pixels it covers, so the low byte of a pixel is its number of hits. The hits are then
 * compared with a separate geometric test of each pixel centre against the polygon.
 */
#include "engine/sdl/SoftwareTriangle.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::RenderVertex;

// Sets the position only; colour and texture coordinates keep their defaults, which is enough
// because the source is a single texel.
RenderVertex At(double x, double y)
{
    RenderVertex v;
    v.x = static_cast<float>(x);
    v.y = static_cast<float>(y);
    return v;
}

// A fan of triangles around a centre, drawn additively with a texel of 1: every pixel centre inside
// the polygon is counted once, whatever edge or corner it lies on, and none outside.
TEST(SoftwareTriangleTest, AFanCoversEachPixelCentreExactlyOnce)
{
    struct Case {
        const char* name;
        double cx;
        double cy;
        double snap;  // corners rounded to multiples of this (0: as computed)
    };
    const Case cases[] = {
        {"fractional corners", 31.37, 29.81, 0.0},
        {"corners on pixel centres and edges", 32.5, 32.5, 0.5},
        {"corners on whole pixels", 32.0, 31.0, 1.0},
    };
    // Adds 1 to each colour channel per hit. With 17 triangles a channel cannot overflow, so
    // double hits stay visible.
    const std::uint32_t texel = 0xff010101u;
    const engine::TexelSource source{&texel, 1, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        constexpr int kSize = 64;
        std::vector<std::uint32_t> pixels(kSize * kSize, 0xff000000u);
        const engine::PixelTarget target{reinterpret_cast<std::uint8_t*>(pixels.data()), kSize * 4, kSize, kSize};
        constexpr int kCorners = 17;
        std::vector<RenderVertex> rim;
        for (int i = 0; i < kCorners; ++i) {
            // The uneven term varies the steps between corners (1.3, 1.3, then 0.4 of a
            // seventeenth turn) but keeps the angles increasing, so the rim stays in order.
            const double angle = 2.0 * 3.14159265358979 * (i + 0.3 * (i % 3)) / kCorners;
            double x = c.cx + 25.0 * std::cos(angle);
            double y = c.cy + 25.0 * std::sin(angle);
            if (c.snap > 0.0) {
                x = std::round(x / c.snap) * c.snap;
                y = std::round(y / c.snap) * c.snap;
            }
            rim.push_back(At(x, y));
        }
        const RenderVertex centre = At(c.cx, c.cy);
        // Neighbouring triangles share an edge from the centre to the rim, and the modulo closes
        // the fan with the first corner.
        for (int i = 0; i < kCorners; ++i)
            engine::FillTexturedTriangle(centre, rim[i], rim[(i + 1) % kCorners], source, target,
                                         engine::BlendMode::Additive, false, {});
        // Inside the polygon (the rim is convex and runs counter-clockwise in y-down pixels).
        const auto inside = [&](double px, double py, double margin) {
            for (int i = 0; i < kCorners; ++i) {
                const RenderVertex& a = rim[i];
                const RenderVertex& b = rim[(i + 1) % kCorners];
                const double ex = b.x - a.x;
                const double ey = b.y - a.y;
                // Positive on the inner side; divided by the edge's length it is the distance to
                // the edge in pixels, which is why the margin is scaled by that length.
                const double cross = ex * (py - a.y) - ey * (px - a.x);
                if (cross < margin * std::hypot(ex, ey)) return false;
            }
            return true;
        };
        int covered = 0;
        int twice = 0;
        int missed = 0;
        int outside = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const int hits = static_cast<int>(pixels[static_cast<std::size_t>(y * kSize + x)] & 0xffu);
                covered += hits > 0 ? 1 : 0;
                twice += hits > 1 ? 1 : 0;
                // Centres within a thousandth of a pixel of the rim may go either way, since the
                // corners are floats. Deeper ones need exactly one hit, and those farther out need
                // none.
                if (inside(x + 0.5, y + 0.5, 1e-3) && hits != 1) ++missed;
                if (!inside(x + 0.5, y + 0.5, -1e-3) && hits != 0) ++outside;
            }
        }
        // Keeps the zero counts below from passing on an empty picture if the inside test were to
        // reject everything.
        EXPECT_GT(covered, 1800);  // about 25² π
        EXPECT_EQ(twice, 0);
        EXPECT_EQ(missed, 0);
        EXPECT_EQ(outside, 0);
    }
}

}  // namespace
