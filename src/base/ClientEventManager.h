#pragma once

#include <any>
#include <memory>
#include <unordered_map>
#include <vector>

#include "base/Callback.h"
#include "base/ClientEvent.h"

// A bus callback; its argument is the event's object, an empty std::any for events without one.
using ClientEventCallback = Callback<void(const std::any&)>;

// The in-process publish-and-subscribe bus: FireEvent calls every callback registered for the id
// at once, newest first, before it returns. No queue, no history.
//
// Dispatches are safe against changes made by the callbacks themselves: a callback unregistered
// during a dispatch of its id (nested ones included) only leaves an empty slot, removed once no
// dispatch of that id runs any more; every walk covers the callbacks present when it started and
// skips emptied slots; callbacks registered during a dispatch are first called by the next one.
// So no callback is skipped, called twice or read out of range, whatever the callbacks do.
class ClientEventManager {
public:
    using ClientEventCallback = ::ClientEventCallback;

    // The single instance, created on first use.
    static ClientEventManager& Instance();
    // Drops the instance and all registrations; the next Instance() makes a fresh one. Not to be
    // called from inside a dispatch.
    static void ResetForTest();

    // Appends the callback; a null callback is ignored. Registering twice means being called twice.
    void Register(ClientEvent id, ClientEventCallback callback);
    // Removes the first registration equal to the callback (same method and target); a null
    // callback or one not registered changes nothing.
    void Unregister(ClientEvent id, const ClientEventCallback& callback);
    void FireEvent(ClientEvent id, const std::any& arg = {});

    // The live registrations of the id.
    int CallbackCount(ClientEvent id) const;

private:
    struct Listeners {
        std::vector<ClientEventCallback> callbacks;
        int dispatching = 0;    // depth of the running dispatches of this id
        bool hasEmpty = false;  // a slot was emptied during a dispatch
    };

    static void Compact(Listeners& listeners);

    static std::unique_ptr<ClientEventManager>& Slot();

    std::unordered_map<ClientEvent, Listeners> mCallbacksDict;
};
