#pragma once

#include <memory>

#include "base/Callback.h"
#include "base/HandlerList.h"

// The device's back key as the touch dispatcher hands it out: handlers run newest first until one
// answers true (the key is consumed). Equal handlers (the same method on the same object) count once;
// one removed while the key is dispatched leaves when that dispatch ends.
class IBackKeyInput {
public:
    using BackHandler = Callback<bool()>;

    virtual ~IBackKeyInput() = default;

    static IBackKeyInput& Current();
    static void Install(std::shared_ptr<IBackKeyInput> input);

    // Adds the handler once.
    virtual void RegisterBackHandler(const BackHandler& handler) = 0;
    virtual void UnregisterBackHandler(const BackHandler& handler) = 0;
};

// Keeps the handlers; PressBack stands in for the key.
class NullBackKeyInput : public IBackKeyInput {
public:
    void RegisterBackHandler(const BackHandler& handler) override { handlers.Register(handler); }
    void UnregisterBackHandler(const BackHandler& handler) override { handlers.Unregister(handler); }

    // Runs the handlers newest first until one answers true; whether one did.
    bool PressBack() { return handlers.Dispatch(); }
    int HandlerCount() const { return handlers.Count(); }

private:
    HandlerList<BackHandler> handlers;
};
