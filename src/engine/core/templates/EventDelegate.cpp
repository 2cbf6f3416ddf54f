/*
 * Runs callbacks that may belong to a component, and keeps lists of them free of equal entries.
 * Add and Remove compare by callback alone, so owner and method name play no part in a match.
 */
#include "engine/core/templates/EventDelegate.h"

#include <algorithm>

#include "engine/core/object/Component.h"

namespace engine {

EventDelegate::EventDelegate(Component* owner, Callback<void()> callback, std::string method)
    : mCallback(std::move(callback)), mOwner(owner), mOwned(owner != nullptr), mMethod(std::move(method))
{
}

bool EventDelegate::IsValid() const
{
    // mOwned tells a delegate that had an owner from one made without: in both cases mOwner may
    // give null, but only the first has to stop.
    return static_cast<bool>(mCallback) && (!mOwned || mOwner.Get() != nullptr);
}

bool EventDelegate::Execute() const
{
    if (!IsValid()) return false;
    mCallback();
    return true;
}

void EventDelegate::Execute(const std::vector<EventDelegate>& list)
{
    const std::vector<EventDelegate> copy = list;
    for (const EventDelegate& delegate : copy) delegate.Execute();
}

void EventDelegate::Add(std::vector<EventDelegate>& list, EventDelegate delegate)
{
    if (std::find(list.begin(), list.end(), delegate) != list.end()) return;
    list.push_back(std::move(delegate));
}

bool EventDelegate::Remove(std::vector<EventDelegate>& list, const EventDelegate& delegate)
{
    const auto it = std::find(list.begin(), list.end(), delegate);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

}  // namespace engine
