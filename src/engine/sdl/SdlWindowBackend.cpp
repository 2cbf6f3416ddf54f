/*
 * Opens an SDL window with a renderer and runs its event and frame steps. The constructor brings
 * up video, window, renderer and device in turn and returns at the first failure, leaving the
 * later members null, which the other methods test for. PumpEvents empties SDL's queue, updates
 * the focus flag and the screen size, then passes events on; Present renders through the pipeline
 * and shows the result.
 */
#include "engine/sdl/SdlWindowBackend.h"

#include <string>

#include <SDL.h>

#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/core/render/Graphics.h"
#include "engine/sdl/SdlRenderDevice.h"

namespace engine {

SdlWindowBackend::SdlWindowBackend(const std::string& title, int width, int height, bool resizable)
{
    Graphics::SetImageCodec(&mCodec);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("SdlWindowBackend: SDL video does not start: ") + SDL_GetError());
        return;
    }
    // Set before the window is made, so the destructor shuts the subsystems down even when a later
    // step fails.
    mVideoStarted = true;
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (resizable) flags |= SDL_WINDOW_RESIZABLE;
    mWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (mWindow == nullptr) {
        Log::Error(std::string("SdlWindowBackend: cannot open the window: ") + SDL_GetError());
        return;
    }
    mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    // The software renderer is tried only when no accelerated one with target textures can be had.
    if (mRenderer == nullptr) mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_SOFTWARE);
    if (mRenderer == nullptr) {
        Log::Error(std::string("SdlWindowBackend: cannot make a renderer: ") + SDL_GetError());
        return;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(mRenderer, &info) == 0) Log::Info(std::string("SdlWindowBackend: renderer ") + info.name);
    mDevice = std::make_unique<SdlRenderDevice>(mRenderer);
    UpdateScreenSize();
}

SdlWindowBackend::~SdlWindowBackend()
{
    // Teardown runs against the order of construction: the device uses the renderer, the renderer
    // belongs to the window, and both need SDL video still running.
    mDevice.reset();
    if (mRenderer != nullptr) SDL_DestroyRenderer(mRenderer);
    if (mWindow != nullptr) SDL_DestroyWindow(mWindow);
    if (mVideoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (Graphics::imageCodec() == &mCodec) Graphics::SetImageCodec(nullptr);
}

void SdlWindowBackend::UpdateScreenSize()
{
    if (mRenderer == nullptr) return;
    int w = 0;
    int h = 0;
    // The size comes from the renderer's output, which is what gets drawn to. A failed query or an
    // empty size leaves Device with its last usable values, and the DPI is passed back unchanged.
    if (SDL_GetRendererOutputSize(mRenderer, &w, &h) == 0 && w > 0 && h > 0) Device::SetScreen(w, h, Device::Dpi());
}

bool SdlWindowBackend::PumpEvents()
{
    // Without video there is no queue to read, and the answer stays "keep running".
    if (!mVideoStarted) return true;
    bool keepRunning = true;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // A quit request does not end the loop: the rest of the queue is still handled and handed
        // to the listeners in this call.
        if (event.type == SDL_QUIT) keepRunning = false;
        if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) mFocused = true;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) mFocused = false;
        }
        // Listeners run after the back end's own handling, so on a resize they already find the
        // new size in Device.
        for (const EventListener& listener : mListeners) listener(event);
    }
    return keepRunning;
}

void SdlWindowBackend::Present()
{
    if (mDevice == nullptr) return;
    mPipeline.Render(*mDevice);
    SDL_RenderPresent(mRenderer);
}

void SdlWindowBackend::AddEventListener(EventListener listener)
{
    // An empty std::function would throw when called, so it is dropped here and PumpEvents need
    // not test for it.
    if (listener) mListeners.push_back(std::move(listener));
}

IRenderDevice* SdlWindowBackend::device()
{
    return mDevice.get();
}

bool SdlWindowBackend::ReadScreen(DecodedImage& out)
{
    return mDevice != nullptr && mDevice->ReadScreen(out);
}

bool SdlWindowBackend::SaveScreenshot(const std::string& filePath)
{
    DecodedImage image;
    if (!ReadScreen(image)) return false;
    return mCodec.SavePng(image, filePath);
}

}  // namespace engine
