#pragma once

#include <memory>

#include "base/HandlerList.h"
#include "battle/WarSystem/Input/IWarTapInput.h"
#include "battle/WarSystem/Interfaces/IWarInputController.h"

// The battle's tap dispatcher: taps on the battlefield reach the command items' handlers through
// it, newest first, until one consumes the tap. It listens to the touch layer only while the
// battle is in play. Handlers may register or unregister handlers while a tap is dispatched:
// removals take effect after the dispatch, and a handler added meanwhile is offered the next tap.
//
// Constructed empty; Reset (before each battle) takes the touch layer and makes the lists, Clear
// (after it) drops them. Install it with IWarInputController::Install. Main thread only.
class WarInputController : public IWarInputController {
public:
    WarInputController() = default;

    void Reset() override;
    void Clear() override;
    void WarUpdate_Enter() override;
    void WarUpdate_Exit() override;

    // A handler already registered is kept once; one waiting for removal in this dispatch stays.
    void RegisterClickHandler(InputHandler handler) override { clickHandlerList.Register(handler); }
    void UnregisterClickHandler(InputHandler handler) override { clickHandlerList.Unregister(handler); }
    bool CallClickHandlers(engine::Vector3 screenPos) override { return clickHandlerList.Dispatch(screenPos); }

    int HandlerCount() const { return clickHandlerList.Count(); }
    bool IsCallingClickHandlers() const { return clickHandlerList.IsDispatching(); }
    bool IsListening() const { return isListening; }

private:
    // The method the touch layer calls.
    bool OnTap(engine::Vector3 screenPos) { return CallClickHandlers(screenPos); }

    HandlerList<InputHandler> clickHandlerList;
    std::shared_ptr<IWarTapInput> inputCtrl;
    bool isListening = false;
};
