#pragma once

#include <memory>
#include <vector>

#include "base/Callback.h"

// The device's back key as the touch dispatcher hands it out: handlers run newest first until one
// answers true (the key is consumed).
class IBackKeyInput {
public:
    using BackHandler = Callback<bool()>;

    virtual ~IBackKeyInput() = default;

    static IBackKeyInput& Current();
    static void Install(std::shared_ptr<IBackKeyInput> input);

    // Adds the handler once.
    virtual void RegisterBackHandler(BackHandler handler) = 0;
    virtual void UnregisterBackHandler(const BackHandler& handler) = 0;
};

// Keeps the handlers; PressBack stands in for the key.
class NullBackKeyInput : public IBackKeyInput {
public:
    void RegisterBackHandler(BackHandler handler) override;
    void UnregisterBackHandler(const BackHandler& handler) override;

    // Runs the handlers newest first until one answers true; whether one did.
    bool PressBack();
    int HandlerCount() const { return static_cast<int>(handlers.size()); }

private:
    std::vector<BackHandler> handlers;
};
