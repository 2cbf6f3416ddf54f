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

void NullBackKeyInput::RegisterBackHandler(BackHandler handler)
{
    if (!handler) return;
    for (const BackHandler& known : handlers) {
        if (known == handler) return;
    }
    handlers.push_back(std::move(handler));
}

void NullBackKeyInput::UnregisterBackHandler(const BackHandler& handler)
{
    for (auto it = handlers.begin(); it != handlers.end(); ++it) {
        if (*it == handler) {
            handlers.erase(it);
            return;
        }
    }
}

bool NullBackKeyInput::PressBack()
{
    // A copy: a handler may unregister itself (the battle scene ends).
    const std::vector<BackHandler> snapshot = handlers;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        if ((*it)()) return true;
    }
    return false;
}
