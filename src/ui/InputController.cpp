#include "ui/InputController.h"

#include <algorithm>
#include <memory>

namespace {

std::unique_ptr<InputController>& Slot()
{
    static std::unique_ptr<InputController> instance;
    return instance;
}

}  // namespace

InputController& InputController::Instance()
{
    auto& slot = Slot();
    if (slot == nullptr) slot = std::make_unique<InputController>();
    return *slot;
}

void InputController::ResetForTest()
{
    Slot().reset();
}

void InputController::RegisterBackHandler(const BackHandler& handler)
{
    if (!handler) return;
    for (Entry& entry : mBackHandlers) {
        if (entry.handler == handler) {
            entry.removed = false;
            return;
        }
    }
    mBackHandlers.push_back({handler, false});
}

void InputController::UnregisterBackHandler(const BackHandler& handler)
{
    for (Entry& entry : mBackHandlers) {
        if (entry.handler == handler) entry.removed = true;
    }
    if (mDispatchDepth == 0) DropRemoved();
}

bool InputController::HasBackHandler(const BackHandler& handler) const
{
    return std::any_of(mBackHandlers.begin(), mBackHandlers.end(),
                       [&](const Entry& entry) { return !entry.removed && entry.handler == handler; });
}

int InputController::BackHandlerCount() const
{
    return static_cast<int>(
        std::count_if(mBackHandlers.begin(), mBackHandlers.end(), [](const Entry& entry) { return !entry.removed; }));
}

bool InputController::DispatchBackKey()
{
    if (!IsHandlingEvents) return false;
    ++mDispatchDepth;
    bool taken = false;
    // Walks down from the count taken now: handlers added meanwhile wait for the next press.
    for (int i = static_cast<int>(mBackHandlers.size()) - 1; i >= 0 && !taken; --i) {
        if (mBackHandlers[static_cast<std::size_t>(i)].removed) continue;
        const BackHandler handler = mBackHandlers[static_cast<std::size_t>(i)].handler;
        taken = handler();
    }
    if (--mDispatchDepth == 0) DropRemoved();
    return taken;
}

void InputController::DropRemoved()
{
    std::erase_if(mBackHandlers, [](const Entry& entry) { return entry.removed; });
}
