#pragma once

#include "engine/core/IBackend.h"

namespace engine {

// The back end of headless runs and tests: no window, no events, nothing shown, and it never asks
// to quit. It reports its screen size to Device when made, and counts the frames it saw. Tests
// script the focus: a change is seen by the engine at the next frame.
class NullBackend final : public IBackend {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
    static constexpr float kDefaultDpi = 96.0f;

    explicit NullBackend(int width = kDefaultWidth, int height = kDefaultHeight, float dpi = kDefaultDpi);

    const char* Name() const override { return "null"; }
    bool PumpEvents() override;
    void Present() override;
    bool hasFocus() const override { return mFocused; }

    void SetFocus(bool focused) { mFocused = focused; }

    int pumpCount() const { return mPumpCount; }
    int presentCount() const { return mPresentCount; }

private:
    int mPumpCount = 0;
    int mPresentCount = 0;
    bool mFocused = true;
};

}  // namespace engine
