#pragma once

#include <memory>

#include "battle/WarSystem/Interfaces/InterfaceSlot.h"
#include "battle/WarSystem/WarItem.h"

// The battle input controller (taps on the battlefield, moves, target lines) as the battle
// controller reaches it. A registered battle manager: its playing-phase enter and exit hooks add
// and remove its touch handler.
class IWarInputController : public WarItem {
public:
    static std::shared_ptr<IWarInputController> Instance();
    static void Install(std::shared_ptr<IWarInputController> controller);

    virtual void Reset() = 0;
    virtual void Clear() = 0;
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
