#include "battle/WarSystem/Input/WarInputController.h"

void WarInputController::Reset()
{
    if (isListening) WarUpdate_Exit();
    inputCtrl = IWarTapInput::Instance();
    clickHandlerList.Clear();
    dyingClickHandlerList.Clear();
    isCallingClickHandlers = false;
}

void WarInputController::Clear()
{
    if (isListening) WarUpdate_Exit();
    isCallingClickHandlers = false;
    clickHandlerList.Release();
    dyingClickHandlerList.Release();
    inputCtrl.reset();
}

void WarInputController::WarUpdate_Enter()
{
    if (!inputCtrl || isListening) return;
    inputCtrl->RegisterClickHandler(IWarTapInput::ClickHandler(this, &WarInputController::OnTap));
    isListening = true;
}

void WarInputController::WarUpdate_Exit()
{
    if (!isListening) return;
    if (inputCtrl) inputCtrl->UnregisterClickHandler(IWarTapInput::ClickHandler(this, &WarInputController::OnTap));
    isListening = false;
}

void WarInputController::RegisterClickHandler(InputHandler handler)
{
    if (!clickHandlerList.Contains(handler)) {
        clickHandlerList.Add(std::move(handler));
        return;
    }
    // Registered again while its removal waits for the dispatch to end: the removal is cancelled.
    dyingClickHandlerList.Remove(handler);
}

void WarInputController::UnregisterClickHandler(InputHandler handler)
{
    if (isCallingClickHandlers) {
        dyingClickHandlerList.Add(std::move(handler));
        return;
    }
    clickHandlerList.Remove(handler);
}

bool WarInputController::CallClickHandlers(engine::Vector3 screenPos)
{
    isCallingClickHandlers = true;
    bool consumed = false;
    for (int i = clickHandlerList.size - 1; i >= 0; --i) {
        if (i >= clickHandlerList.size) continue;
        const InputHandler handler = clickHandlerList[i];
        if (!handler) {
            clickHandlerList.RemoveAt(i);
            continue;
        }
        if (handler(screenPos)) {
            consumed = true;
            break;
        }
    }
    isCallingClickHandlers = false;
    for (int i = 0; i < dyingClickHandlerList.size; ++i) clickHandlerList.Remove(dyingClickHandlerList[i]);
    dyingClickHandlerList.Clear();
    return consumed;
}
