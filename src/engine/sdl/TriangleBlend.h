#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/Color32.h"
#include "engine/core/math/RectInt.h"
#include "engine/core/render/RenderTypes.h"
#include "engine/sdl/SoftwareTriangle.h"

namespace engine {

// The whole pixels a triangle drawn as SDL's software renderer draws it may touch: from its corners
// truncated to whole pixels, the least to the greatest, both included.
RectInt TriangleReach(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c);

// Blends one textured triangle of a single tint onto a software surface as SDL's software renderer
// draws it (its corners truncated to whole pixels, each pixel's centre tested against the edges with
// the top-left rule, the texel found from texture coordinates truncated to uv × (size − 1) by
// integer barycentric weights, whatever the texture's filter), then blended as BlendModulated.
// The caller keeps the triangle's reach inside the target (and its clip); row is scratch.
void BlendTriangleLikeSdl(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c,
                          const TexelSource& texture, const PixelTarget& target, Color32 tint,
                          std::vector<std::uint32_t>& row);

}  // namespace engine
