#pragma once

#include <vector>

#include "base/Callback.h"

// The game's input dispatcher. For now it holds the back-key handlers of the windows and the switch
// that turns all of its dispatch off while the screen is being faded; the touch handlers join it
// with the battle's input.
//
// Back handlers are called newest first until one answers true. A handler removed while a dispatch
// runs leaves when that dispatch ends, and registering it again before then keeps one registration.
class InputController {
public:
    using BackHandler = Callback<bool()>;

    static InputController& Instance();
    static void ResetForTest();

    // Off: no dispatch at all, the back key included.
    bool IsHandlingEvents = true;

    // Adds as the newest handler unless an equal one is registered.
    void RegisterBackHandler(const BackHandler& handler);
    void UnregisterBackHandler(const BackHandler& handler);
    bool HasBackHandler(const BackHandler& handler) const;
    int BackHandlerCount() const;

    // One back-key press; true when a handler took it.
    bool DispatchBackKey();

private:
    struct Entry {
        BackHandler handler;
        bool removed = false;
    };
    std::vector<Entry> mBackHandlers;
    int mDispatchDepth = 0;

    void DropRemoved();
};
