/*
 * Keeps one list of callbacks per event id and calls them directly from FireEvent, on the caller's
 * stack. Each list counts its running dispatches; while that count is above zero, Unregister only
 * empties slots, and the outermost dispatch removes them when it ends. That keeps the indices of
 * nested walks valid.
 */
#include "base/ClientEventManager.h"

#include <algorithm>
#include <utility>

std::unique_ptr<ClientEventManager>& ClientEventManager::Slot()
{
    static std::unique_ptr<ClientEventManager> instance;
    return instance;
}

ClientEventManager& ClientEventManager::Instance()
{
    std::unique_ptr<ClientEventManager>& instance = Slot();
    if (!instance) instance = std::make_unique<ClientEventManager>();
    return *instance;
}

void ClientEventManager::ResetForTest()
{
    Slot().reset();
}

void ClientEventManager::Register(ClientEvent id, ClientEventCallback callback)
{
    if (!callback) return;
    mCallbacksDict[id].callbacks.push_back(std::move(callback));
}

void ClientEventManager::Unregister(ClientEvent id, const ClientEventCallback& callback)
{
    if (!callback) return;
    const auto found = mCallbacksDict.find(id);
    if (found == mCallbacksDict.end()) return;
    Listeners& listeners = found->second;
    // The search runs from the front, so of two equal registrations the older one goes and the
    // newer one stays.
    const auto slot = std::find(listeners.callbacks.begin(), listeners.callbacks.end(), callback);
    if (slot == listeners.callbacks.end()) return;
    if (listeners.dispatching > 0) {
        // A running walk holds indices into the list: empty the slot, do not shift the rest.
        *slot = ClientEventCallback();
        listeners.hasEmpty = true;
    } else {
        listeners.callbacks.erase(slot);
    }
}

void ClientEventManager::FireEvent(ClientEvent id, const std::any& arg)
{
    const auto found = mCallbacksDict.find(id);
    if (found == mCallbacksDict.end()) return;
    // Map nodes stay put while other ids get their first registration, so this reference holds.
    Listeners& listeners = found->second;

    // The count is lowered in a destructor, so it also falls when a callback throws; otherwise
    // later unregistrations would go on leaving empty slots for good.
    struct DispatchScope {
        Listeners& listeners;
        explicit DispatchScope(Listeners& l) : listeners(l) { ++listeners.dispatching; }
        ~DispatchScope()
        {
            if (--listeners.dispatching == 0 && listeners.hasEmpty) Compact(listeners);
        }
        DispatchScope(const DispatchScope&) = delete;
        DispatchScope& operator=(const DispatchScope&) = delete;
    } scope(listeners);

    const std::size_t count = listeners.callbacks.size();
    // The count is taken before the first call. With A, B and C registered the order is C, B, A; a
    // D registered by C lands at index 3, which this walk never reaches.
    for (std::size_t index = count; index-- > 0;) {
        if (index >= listeners.callbacks.size()) continue;
        // A copy: a callback that registers more may move the list under its own feet.
        const ClientEventCallback callback = listeners.callbacks[index];
        if (!callback) continue;
        callback(arg);
    }
}

int ClientEventManager::CallbackCount(ClientEvent id) const
{
    const auto found = mCallbacksDict.find(id);
    if (found == mCallbacksDict.end()) return 0;
    const auto& callbacks = found->second.callbacks;
    return static_cast<int>(std::count_if(callbacks.begin(), callbacks.end(), [](const ClientEventCallback& callback) {
        // Slots emptied during a dispatch are left out, so the number is right even when asked
        // from inside a callback.
        return static_cast<bool>(callback);
    }));
}

void ClientEventManager::Compact(Listeners& listeners)
{
    std::erase_if(listeners.callbacks, [](const ClientEventCallback& callback) { return !callback; });
    listeners.hasEmpty = false;
}
