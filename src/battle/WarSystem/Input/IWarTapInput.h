#pragma once

#include <memory>
#include <utility>

#include "base/Callback.h"
#include "base/HandlerList.h"
#include "battle/WarSystem/Interfaces/InterfaceSlot.h"
#include "engine/core/math/Vector3.h"

// The touch layer's taps (a one-finger touch that ends near where it began) as the battle sees
// them. Handlers are offered a tap newest first until one consumes it; equal handlers (the same
// method on the same object) count once.
class IWarTapInput {
public:
    // The tap's end position (screen pixels from the bottom-left, z 0); true consumes it.
    using ClickHandler = Callback<bool(engine::Vector3 screenPos)>;

    virtual ~IWarTapInput() = default;

    virtual void RegisterClickHandler(const ClickHandler& handler) = 0;
    virtual void UnregisterClickHandler(const ClickHandler& handler) = 0;

    static std::shared_ptr<IWarTapInput> Instance();
    static void Install(std::shared_ptr<IWarTapInput> input);
};

// No touches arrive headless; tests feed taps with DispatchTap.
class NullWarTapInput : public IWarTapInput {
public:
    void RegisterClickHandler(const ClickHandler& handler) override { handlers.Register(handler); }
    void UnregisterClickHandler(const ClickHandler& handler) override { handlers.Unregister(handler); }

    bool DispatchTap(engine::Vector3 screenPos) { return handlers.Dispatch(screenPos); }
    int HandlerCount() const { return handlers.Count(); }

private:
    HandlerList<ClickHandler> handlers;
};

inline std::shared_ptr<IWarTapInput> IWarTapInput::Instance()
{
    return InterfaceSlot<IWarTapInput, NullWarTapInput>::Get();
}

inline void IWarTapInput::Install(std::shared_ptr<IWarTapInput> input)
{
    InterfaceSlot<IWarTapInput, NullWarTapInput>::Install(std::move(input));
}
