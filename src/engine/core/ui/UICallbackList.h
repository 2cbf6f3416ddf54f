#pragma once

#include <algorithm>
#include <vector>

#include "base/Callback.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/Ref.h"

namespace engine {

// Handlers of one widget event with arguments (a press with its state, a click with its sender).
// A handler added with an owner stops being called once the owner is destroyed. Handlers compare by
// their callback, so Remove takes one made anew.
template <class... Args>
class UICallbackList {
public:
    using Handler = Callback<void(Args...)>;

    // Adds unless an equal handler is there already.
    void Add(Handler handler, Component* owner = nullptr)
    {
        if (!handler || Contains(handler)) return;
        mEntries.push_back({std::move(handler), Ref<Component>(owner), owner != nullptr});
    }
    bool Remove(const Handler& handler)
    {
        const auto it =
            std::find_if(mEntries.begin(), mEntries.end(), [&](const Entry& e) { return e.handler == handler; });
        if (it == mEntries.end()) return false;
        mEntries.erase(it);
        return true;
    }
    bool Contains(const Handler& handler) const
    {
        return std::any_of(mEntries.begin(), mEntries.end(), [&](const Entry& e) { return e.handler == handler; });
    }
    void Clear() { mEntries.clear(); }
    bool empty() const { return mEntries.empty(); }
    int size() const { return static_cast<int>(mEntries.size()); }

    // Calls a copy of the list, so handlers may add or remove handlers meanwhile.
    void Invoke(Args... args) const
    {
        const std::vector<Entry> copy = mEntries;
        for (const Entry& entry : copy) {
            if (entry.owned && entry.owner.Get() == nullptr) continue;
            entry.handler(args...);
        }
    }

private:
    struct Entry {
        Handler handler;
        Ref<Component> owner;
        bool owned = false;
    };
    std::vector<Entry> mEntries;
};

}  // namespace engine
