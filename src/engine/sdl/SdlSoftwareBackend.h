#pragma once

#include <memory>
#include <string>

#include "engine/core/IBackend.h"
#include "engine/core/render/IRenderDevice.h"
#include "engine/core/render/RenderPipeline.h"
#include "engine/sdl/SdlImageCodec.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class SdlRenderDevice;

// The off-screen back end: SDL's software renderer on a surface of a fixed size. No window, no
// display, no events (never asks to quit). Present draws the frame; the last frame can be read or
// saved as PNG. Installs its image codec in Graphics while it lives, and reports its size to Device.
class SdlSoftwareBackend final : public IBackend {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    explicit SdlSoftwareBackend(int width = kDefaultWidth, int height = kDefaultHeight);
    SdlSoftwareBackend(const SdlSoftwareBackend&) = delete;
    SdlSoftwareBackend& operator=(const SdlSoftwareBackend&) = delete;
    ~SdlSoftwareBackend() override;

    // False when SDL could not make the surface or renderer (logged); Present then does nothing.
    bool ok() const { return mRenderer != nullptr; }

    const char* Name() const override { return "software"; }
    bool PumpEvents() override { return true; }
    void Present() override;

    // The last presented frame, top row first.
    bool ReadScreen(DecodedImage& out);
    // Writes the last presented frame as a PNG file; false (logged) on failure.
    bool SaveScreenshot(const std::string& filePath);

    IRenderDevice* device();
    RenderPipeline& pipeline() { return mPipeline; }
    int width() const { return mWidth; }
    int height() const { return mHeight; }

private:
    int mWidth = 0;
    int mHeight = 0;
    SDL_Surface* mSurface = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    std::unique_ptr<SdlRenderDevice> mDevice;
    RenderPipeline mPipeline;
    SdlImageCodec mCodec;
};

}  // namespace engine
