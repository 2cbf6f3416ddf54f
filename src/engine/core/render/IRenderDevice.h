#pragma once

#include "engine/core/math/Color.h"
#include "engine/core/math/RectInt.h"
#include "engine/core/render/IImageCodec.h"
#include "engine/core/render/RenderTypes.h"

namespace engine {

class RenderTexture;

// What the render pipeline needs from a back end to draw a frame: a screen of some size, render
// targets, clearing and batches of textured, vertex-coloured triangles. The device keeps its own
// copies of textures, made from Texture::pixels() on first use and renewed when the version changes.
//
// A frame: for each camera BeginTarget, Clear (maybe), Draw..., EndTarget. EndTarget on a render
// texture writes the drawn pixels back into it (RenderTexture::StorePixels).
class IRenderDevice {
public:
    virtual ~IRenderDevice() = default;

    // The screen's size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // True when texture coordinates outside 0..1 repeat on the device; when false, the draw list
    // splits repeating geometry into one piece per repeat so every coordinate lies in 0..1.
    virtual bool wrapsUv() const = 0;

    // Null: the screen. False when the target cannot be drawn into (the pass is skipped).
    virtual bool BeginTarget(RenderTexture* target) = 0;
    // Fills the area (target pixels, top-left origin) with the colour, alpha included.
    virtual void Clear(Color color, const RectInt& area) = 0;
    virtual void Draw(const DrawBatch& batch) = 0;
    virtual void EndTarget() = 0;

    // The screen's pixels as last drawn, top row first.
    virtual bool ReadScreen(DecodedImage& out) = 0;
};

}  // namespace engine
