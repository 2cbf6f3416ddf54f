/*
 * Renders frames into a memory surface through SDL's software renderer. The constructor builds the
 * surface, the renderer and the device in that order, each resting on the one before, and stops at
 * the first failure; without a device, later calls do nothing or return false. Present opens a
 * frame, runs the pipeline and flushes, after which the surface holds the picture that ReadScreen
 * and SaveScreenshot take.
 */
#include "engine/sdl/SdlSoftwareBackend.h"

#include <algorithm>
#include <string>

#include <SDL.h>

#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/core/render/Graphics.h"
#include "engine/sdl/SdlRenderDevice.h"

namespace engine {

SdlSoftwareBackend::SdlSoftwareBackend(int width, int height)
    : mWidth(std::clamp(width, 1, 8192)), mHeight(std::clamp(height, 1, 8192))
{
    Graphics::SetImageCodec(&mCodec);
    Device::SetScreen(mWidth, mHeight, Device::kDefaultDpi);
    mSurface = SDL_CreateRGBSurfaceWithFormat(0, mWidth, mHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (mSurface == nullptr) {
        Log::Error(std::string("SdlSoftwareBackend: cannot make the frame surface: ") + SDL_GetError());
        return;
    }
    mRenderer = SDL_CreateSoftwareRenderer(mSurface);
    if (mRenderer == nullptr) {
        Log::Error(std::string("SdlSoftwareBackend: cannot make the software renderer: ") + SDL_GetError());
        return;
    }
    mDevice = std::make_unique<SdlRenderDevice>(mRenderer, mSurface);
}

SdlSoftwareBackend::~SdlSoftwareBackend()
{
    // The device goes first because it uses the renderer without owning it; the renderer draws on
    // the surface, so the surface is freed last.
    mDevice.reset();
    if (mRenderer != nullptr) SDL_DestroyRenderer(mRenderer);
    if (mSurface != nullptr) SDL_FreeSurface(mSurface);
    // Cleared only while it is still this codec, so one installed later by someone else stays in
    // place.
    if (Graphics::imageCodec() == &mCodec) Graphics::SetImageCodec(nullptr);
}

void SdlSoftwareBackend::Present()
{
    if (mDevice == nullptr) return;
    mDevice->BeginFrame();
    mPipeline.Render(*mDevice);
    // SDL queues render commands; the flush carries them out so that the surface's pixels are
    // complete when Present returns.
    SDL_RenderFlush(mRenderer);
}

IRenderDevice* SdlSoftwareBackend::device()
{
    return mDevice.get();
}

bool SdlSoftwareBackend::ReadScreen(DecodedImage& out)
{
    return mDevice != nullptr && mDevice->ReadScreen(out);
}

bool SdlSoftwareBackend::SaveScreenshot(const std::string& filePath)
{
    DecodedImage image;
    if (!ReadScreen(image)) {
        Log::Error("SdlSoftwareBackend: no frame to save to \"" + filePath + "\"");
        return false;
    }
    return mCodec.SavePng(image, filePath);
}

}  // namespace engine
