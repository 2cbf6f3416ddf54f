/*
 * Connects the tap handlers to the touch layer while the battle is in play; isListening keeps
 * registering and unregistering paired.
 */
#include "battle/WarSystem/Input/WarInputController.h"

void WarInputController::Reset()
{
    // Must come before inputCtrl changes, so OnTap is removed from the layer it was registered
    // with.
    if (isListening) WarUpdate_Exit();
    inputCtrl = IWarTapInput::Instance();
    clickHandlerList.Clear();
}

void WarInputController::Clear()
{
    if (isListening) WarUpdate_Exit();
    clickHandlerList.Release();
    inputCtrl.reset();
}

void WarInputController::WarUpdate_Enter()
{
    if (!inputCtrl || isListening) return;
    inputCtrl->RegisterClickHandler({this, &WarInputController::OnTap});
    isListening = true;
}

void WarInputController::WarUpdate_Exit()
{
    if (!isListening) return;
    if (inputCtrl) inputCtrl->UnregisterClickHandler({this, &WarInputController::OnTap});
    isListening = false;
}
