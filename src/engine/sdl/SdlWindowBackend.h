#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/IBackend.h"
#include "engine/core/render/IRenderDevice.h"
#include "engine/core/render/RenderPipeline.h"
#include "engine/sdl/SdlImageCodec.h"

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class SdlRenderDevice;

// The window back end: an SDL2 window (resizable) with an SDL renderer (accelerated when available,
// else software). PumpEvents handles quit, resizes (reported to Device) and the window's focus, and
// hands every event to the listeners (the SDL input, for touches and keys); Present draws the frame
// and shows it.
// Installs its image codec in Graphics while it lives.
class SdlWindowBackend final : public IBackend {
public:
    using EventListener = std::function<void(const SDL_Event&)>;

    SdlWindowBackend(const std::string& title, int width, int height, bool resizable = true);
    SdlWindowBackend(const SdlWindowBackend&) = delete;
    SdlWindowBackend& operator=(const SdlWindowBackend&) = delete;
    ~SdlWindowBackend() override;

    // False when SDL could not open the window (logged with SDL's reason).
    bool ok() const { return mRenderer != nullptr; }

    const char* Name() const override { return "sdl"; }
    bool PumpEvents() override;
    void Present() override;
    // Focused from the start (a window manager may focus it a moment later), then as the window's
    // focus events say.
    bool hasFocus() const override { return mFocused; }

    // Called, in the order added, for every SDL event PumpEvents takes.
    void AddEventListener(EventListener listener);

    bool ReadScreen(DecodedImage& out);
    bool SaveScreenshot(const std::string& filePath);

    IRenderDevice* device();
    RenderPipeline& pipeline() { return mPipeline; }
    SDL_Window* window() const { return mWindow; }

private:
    void UpdateScreenSize();

    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    std::unique_ptr<SdlRenderDevice> mDevice;
    RenderPipeline mPipeline;
    SdlImageCodec mCodec;
    std::vector<EventListener> mListeners;
    bool mVideoStarted = false;
    bool mFocused = true;
};

}  // namespace engine
