/*
 * Backs a render target with the pixel storage of Texture and keeps one process-wide active
 * target, held by shared ownership so that it lives while it is set.
 */
#include "engine/core/render/RenderTexture.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::shared_ptr<RenderTexture> gActive;

int ClampTargetSize(int size)
{
    // A size of 0 or less becomes 1. At the upper limit 8192 * 8192 is 67108864, so the pixel
    // count fits an int.
    return std::clamp(size, 1, 8192);
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : Texture(ClampTargetSize(width), ClampTargetSize(height)), mDepth(depthBits)
{
    SetWrapMode(TextureWrapMode::Clamp);
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBits)
{
    return std::make_shared<RenderTexture>(width, height, depthBits);
}

std::shared_ptr<RenderTexture> RenderTexture::active()
{
    return gActive;
}

void RenderTexture::SetActive(std::shared_ptr<RenderTexture> texture)
{
    gActive = std::move(texture);
}

bool RenderTexture::StorePixels(const Color32* pixels, int count)
{
    // Refused input leaves the previous pixels and change state untouched.
    if (pixels == nullptr || count != width() * height()) {
        Log::Warning("RenderTexture.StorePixels: expected " + std::to_string(width() * height()) + " pixels, got " +
                     std::to_string(count));
        return false;
    }
    std::copy(pixels, pixels + count, mutablePixels().begin());
    MarkChanged();
    return true;
}

}  // namespace engine
