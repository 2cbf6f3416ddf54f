#pragma once

#include <cstdint>

#include "engine/core/math/RectInt.h"
#include "engine/core/render/RenderTypes.h"

namespace engine {

// Texels of a nearest-filtered texture, top row first, packed ARGB.
struct TexelSource {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
};

// A frame surface to draw on, packed ARGB.
struct PixelTarget {
    std::uint8_t* pixels = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;
};

// As SDL's alpha blend of packed ARGB: colour src·a + dst·(1 − a), alpha a + dst·(1 − a) (a in 0..255,
// /256).
inline std::uint32_t BlendArgb(std::uint32_t src, std::uint32_t dst)
{
    const std::uint32_t alpha = src >> 24;
    if (alpha == 0) return dst;
    if (alpha == 255) return src;
    const std::uint32_t inverse = 255 - alpha;
    const std::uint32_t rb = ((src & 0xff00ffu) * alpha + (dst & 0xff00ffu) * inverse + 0x800080u) >> 8 & 0xff00ffu;
    const std::uint32_t g = ((src & 0x00ff00u) * alpha + (dst & 0x00ff00u) * inverse + 0x008000u) >> 8 & 0x00ff00u;
    const std::uint32_t a = (255 * alpha + (dst >> 24) * inverse + 255) >> 8;
    return a << 24 | rb | g;
}

// Fills one textured triangle of a single vertex colour on a software surface, sampling the texture
// at each pixel centre. Corners are snapped to 1/256 pixel and edges tested exactly, each edge
// owned by one side, so the pieces a repeating texture is split into meet without a gap, an
// overlap or a texel from the wrong side: SDL's own rasteriser samples a pixel's corner, which
// lands on the neighbouring texel wherever a texel edge falls on a pixel edge.
// clip (target pixels) limits the fill when clipped is set.
void FillTexturedTriangle(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c,
                          const TexelSource& texture, const PixelTarget& target, BlendMode blend, bool clipped,
                          const RectInt& clip);

}  // namespace engine
