#pragma once

#include <memory>

#include "engine/core/render/Texture.h"

namespace engine {

// A texture a camera renders into. After a camera drew into it, pixels() holds what was drawn
// (bottom row first), so it can be read back with Texture2D::ReadPixels or saved.
class RenderTexture final : public Texture {
public:
    // A target of that size (clamped to 1..8192); depth bits and format are accepted and ignored,
    // targets are always 32-bit colour.
    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depthBits = 0);
    // Temporary targets are not pooled, so releasing only drops the reference.
    static void ReleaseTemporary(std::shared_ptr<RenderTexture>& texture) { texture.reset(); }

    // The target that Texture2D::ReadPixels reads from; null by default.
    static std::shared_ptr<RenderTexture> active();
    static void SetActive(std::shared_ptr<RenderTexture> texture);

    RenderTexture(int width, int height, int depthBits = 0);

    // Present for symmetry with engines that need it; a target is always ready.
    bool Create() { return true; }
    bool IsCreated() const { return true; }
    int depth() const { return mDepth; }
    bool isRenderTarget() const override { return true; }

    // The device writes the drawn frame back here (width × height pixels, bottom row first;
    // other counts are refused).
    bool StorePixels(const Color32* pixels, int count);

private:
    int mDepth = 0;
};

}  // namespace engine
