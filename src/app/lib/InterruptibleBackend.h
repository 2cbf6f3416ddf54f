#pragma once

#include <memory>

#include "engine/core/IBackend.h"

// Wraps a back end so that SIGINT and SIGTERM end the game like a closed window: the engine's normal
// quit, with OnApplicationQuit and the preferences saved.
class InterruptibleBackend final : public engine::IBackend {
public:
    explicit InterruptibleBackend(std::unique_ptr<engine::IBackend> inner);
    ~InterruptibleBackend() override;

    const char* Name() const override { return mInner->Name(); }
    bool PumpEvents() override;
    void Present() override { mInner->Present(); }
    bool hasFocus() const override { return mInner->hasFocus(); }

private:
    std::unique_ptr<engine::IBackend> mInner;
};
