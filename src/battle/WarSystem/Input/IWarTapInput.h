#pragma once

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "base/Callback.h"
#include "battle/WarSystem/Interfaces/InterfaceSlot.h"
#include "engine/core/math/Vector3.h"

// The touch layer's taps (a one-finger touch that ends near where it began) as the battle sees
// them. Handlers are offered a tap newest first until one consumes it; equal handlers (the same
// method on the same object) count once.
class IWarTapInput {
public:
    using ClickHandler = Callback<bool(engine::Vector3 screenPos)>;

    virtual ~IWarTapInput() = default;

    virtual void RegisterClickHandler(ClickHandler handler) = 0;
    virtual void UnregisterClickHandler(ClickHandler handler) = 0;

    static std::shared_ptr<IWarTapInput> Instance();
    static void Install(std::shared_ptr<IWarTapInput> input);
};

// No touches arrive headless; tests and the headless runner feed taps with DispatchTap.
class NullWarTapInput : public IWarTapInput {
public:
    void RegisterClickHandler(ClickHandler handler) override
    {
        if (std::find(handlers.begin(), handlers.end(), handler) == handlers.end())
            handlers.push_back(std::move(handler));
    }
    void UnregisterClickHandler(ClickHandler handler) override
    {
        const auto found = std::find(handlers.begin(), handlers.end(), handler);
        if (found != handlers.end()) handlers.erase(found);
    }

    bool DispatchTap(engine::Vector3 screenPos) const
    {
        const std::vector<ClickHandler> snapshot = handlers;
        for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
            if ((*it)(screenPos)) return true;
        }
        return false;
    }
    int HandlerCount() const { return static_cast<int>(handlers.size()); }

private:
    std::vector<ClickHandler> handlers;
};

inline std::shared_ptr<IWarTapInput> IWarTapInput::Instance()
{
    return InterfaceSlot<IWarTapInput, NullWarTapInput>::Get();
}

inline void IWarTapInput::Install(std::shared_ptr<IWarTapInput> input)
{
    InterfaceSlot<IWarTapInput, NullWarTapInput>::Install(std::move(input));
}
