/*
 * Keeps the one process-wide image codec pointer, null until a back end installs one.
 */
#include "engine/core/render/Graphics.h"

namespace engine {

namespace {

IImageCodec* gCodec = nullptr;

}  // namespace

IImageCodec* Graphics::imageCodec()
{
    return gCodec;
}

void Graphics::SetImageCodec(IImageCodec* codec)
{
    gCodec = codec;
}

}  // namespace engine
