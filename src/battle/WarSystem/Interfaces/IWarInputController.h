#pragma once

#include <memory>

#include "base/Callback.h"
#include "battle/WarSystem/Interfaces/InterfaceSlot.h"
#include "battle/WarSystem/WarItem.h"
#include "engine/core/math/Vector3.h"

// The battle input controller (taps on the battlefield) as the battle controller and the command
// items reach it. A registered battle manager: its playing-phase enter and exit hooks add and
// remove its touch handler.
class IWarInputController : public WarItem {
public:
    // Takes the tap's screen position (pixels, z unused); true when it consumed the tap. Handlers
    // are equal when they call the same method on the same object.
    using InputHandler = Callback<bool(engine::Vector3 screenPos)>;

    static std::shared_ptr<IWarInputController> Instance();
    static void Install(std::shared_ptr<IWarInputController> controller);

    virtual void Reset() = 0;
    virtual void Clear() = 0;

    // The command items' tap handlers (null bodies for fakes).
    virtual void RegisterClickHandler(InputHandler) {}
    virtual void UnregisterClickHandler(InputHandler) {}
    // Offers a tap to the handlers, newest first; true when one consumed it.
    virtual bool CallClickHandlers(engine::Vector3) { return false; }
};

class NullWarInputController : public IWarInputController {
public:
    void Reset() override {}
    void Clear() override {}
};

inline std::shared_ptr<IWarInputController> IWarInputController::Instance()
{
    return InterfaceSlot<IWarInputController, NullWarInputController>::Get();
}

inline void IWarInputController::Install(std::shared_ptr<IWarInputController> controller)
{
    InterfaceSlot<IWarInputController, NullWarInputController>::Install(std::move(controller));
}
