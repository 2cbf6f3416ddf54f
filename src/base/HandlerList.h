#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

// The registered handlers of one kind of event, offered an event newest first until one answers
// true. Handlers are compared with ==, so a Callback made anew unregisters the one registered.
//
// Handlers may register and unregister handlers while an event is being dispatched:
// - every dispatch walks down from the count it took at its start, so a handler added meanwhile
//   waits for the next event;
// - a handler unregistered meanwhile is not offered the rest of this event and leaves the list when
//   the outermost dispatch ends; registering it again before then cancels the removal;
// - an empty handler met by a walk is dropped.
// Registering an equal handler again keeps the first registration in its place. Main thread only.
template <class Handler>
class HandlerList {
public:
    // Adds h as the newest unless an equal handler is registered; then a pending removal of that
    // one is cancelled.
    void Register(const Handler& h)
    {
        for (Entry& entry : mEntries) {
            if (entry.handler == h) {
                entry.leaving = false;
                return;
            }
        }
        mEntries.push_back({h, false});
    }

    // Removes the equal handler at once, or when the running dispatch ends. Unknown: nothing.
    void Unregister(const Handler& h)
    {
        for (std::size_t i = 0; i < mEntries.size(); ++i) {
            if (mEntries[i].leaving || !(mEntries[i].handler == h)) continue;
            if (mDepth > 0)
                mEntries[i].leaving = true;
            else
                mEntries.erase(mEntries.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }

    // Offers the event newest first; true when a handler took it.
    template <class... Args>
    bool Dispatch(const Args&... args)
    {
        ++mDepth;
        bool taken = false;
        for (std::size_t i = mEntries.size(); i-- > 0 && !taken;) {
            Entry& entry = mEntries[i];
            if (entry.leaving) continue;
            if (!entry.handler) {
                entry.leaving = true;
                continue;
            }
            // A copy: the call may register handlers and move the list.
            const Handler handler = entry.handler;
            taken = handler(args...);
        }
        if (--mDepth == 0) std::erase_if(mEntries, [](const Entry& entry) { return entry.leaving; });
        return taken;
    }

    bool Contains(const Handler& h) const
    {
        return std::any_of(mEntries.begin(), mEntries.end(),
                           [&](const Entry& entry) { return !entry.leaving && entry.handler == h; });
    }
    // Registered and not leaving.
    int Count() const
    {
        return static_cast<int>(
            std::count_if(mEntries.begin(), mEntries.end(), [](const Entry& entry) { return !entry.leaving; }));
    }
    bool IsDispatching() const { return mDepth > 0; }

    // Forgets every handler (during a dispatch: they all leave when it ends).
    void Clear()
    {
        if (mDepth > 0) {
            for (Entry& entry : mEntries) entry.leaving = true;
            return;
        }
        mEntries.clear();
    }
    // Clear, and the storage goes too.
    void Release()
    {
        Clear();
        if (mDepth == 0) mEntries.shrink_to_fit();
    }

private:
    struct Entry {
        Handler handler;
        bool leaving = false;
    };
    std::vector<Entry> mEntries;
    int mDepth = 0;
};
