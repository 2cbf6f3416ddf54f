#pragma once

#include <cstdint>

#include "engine/core/math/Color32.h"
#include "engine/core/math/RectInt.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

namespace engine {

class Texture;

// How a draw is combined with what is already there.
enum class BlendMode {
    Alpha,     // src * a + dst * (1 - a)
    Additive,  // src * a + dst
    Opaque,    // src replaces dst
};

// A vertex in world space, as components hand geometry to the draw list.
struct WorldVertex {
    Vector3 position;
    Vector2 uv;
    Color32 color = Color32::white();
};

// A vertex ready for the device: position in target pixels (origin top-left, y down), colour,
// texture coordinates (v = 0 at the top of the texture image). The layout matches what SDL's
// geometry call reads, so the SDL device hands these over without copying.
struct RenderVertex {
    float x = 0.0f;
    float y = 0.0f;
    Color32 color = Color32::white();
    float u = 0.0f;
    float v = 0.0f;
};

static_assert(sizeof(RenderVertex) == 20, "RenderVertex is packed as the device expects");

// One call to the device: triangles sharing a texture, a blend mode and a clip rectangle.
struct DrawBatch {
    const Texture* texture = nullptr;  // null: untextured (vertex colour only)
    BlendMode blend = BlendMode::Alpha;
    bool clipped = false;
    RectInt clip;  // target pixels, when clipped
    const RenderVertex* vertices = nullptr;
    int vertexCount = 0;
    const int* indices = nullptr;
    int indexCount = 0;
};

}  // namespace engine
