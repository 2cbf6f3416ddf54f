/*
 * Gives each texture its process-wide id and life token and owns the sizing of its pixels: the
 * constructor goes through Resize, which clamps both sides, clears the pixels and raises the
 * version.
 */
#include "engine/core/render/Texture.h"

#include <atomic>

namespace engine {

namespace {

std::atomic<std::uint64_t> gNextTextureId{1};

int ClampSize(int size)
{
    constexpr int kMaxSize = 16384;
    return size < 0 ? 0 : (size > kMaxSize ? kMaxSize : size);
}

}  // namespace

Texture::Texture(int width, int height) : mId(gNextTextureId++), mLife(std::make_shared<const int>(0))
{
    Resize(width, height);
}

Texture::~Texture() = default;

void Texture::Resize(int width, int height)
{
    mWidth = ClampSize(width);
    mHeight = ClampSize(height);
    mPixels.assign(static_cast<std::size_t>(mWidth) * static_cast<std::size_t>(mHeight), Color32::clear());
    MarkChanged();
}

}  // namespace engine
