/*
 * Current and Install share one InterfaceSlot; Current returns a plain reference, so callers take
 * no ownership of the input.
 */
#include "battle/Presentation/IBackKeyInput.h"

#include <utility>

#include "battle/WarSystem/Interfaces/InterfaceSlot.h"

IBackKeyInput& IBackKeyInput::Current()
{
    return *InterfaceSlot<IBackKeyInput, NullBackKeyInput>::Get();
}

void IBackKeyInput::Install(std::shared_ptr<IBackKeyInput> input)
{
    InterfaceSlot<IBackKeyInput, NullBackKeyInput>::Install(std::move(input));
}
