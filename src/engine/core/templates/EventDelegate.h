#pragma once

#include <string>
#include <vector>

#include "base/Callback.h"
#include "engine/core/object/Ref.h"

namespace engine {

class Component;

// One handler of a widget event (a click, a press): a callback, optionally owned by a component so
// that it stops once the component is destroyed. Delegates compare by their callback, so a window
// removes the handler it added with one made anew (Callback(this, &UIConfirmation::OnClickOKBtn)).
class EventDelegate {
public:
    EventDelegate() = default;
    EventDelegate(Callback<void()> callback) : mCallback(std::move(callback)) {}
    EventDelegate(Component* owner, Callback<void()> callback, std::string method = {});

    bool IsValid() const;
    // False (and nothing runs) for an empty delegate or one whose owner is gone.
    bool Execute() const;
    // The operation's name when bound from a template, else empty.
    const std::string& method() const { return mMethod; }

    friend bool operator==(const EventDelegate& a, const EventDelegate& b) { return a.mCallback == b.mCallback; }

    // Runs a copy of the list, so handlers may add or remove delegates while it runs.
    static void Execute(const std::vector<EventDelegate>& list);
    // Adds unless an equal delegate is there already.
    static void Add(std::vector<EventDelegate>& list, EventDelegate delegate);
    static bool Remove(std::vector<EventDelegate>& list, const EventDelegate& delegate);

private:
    Callback<void()> mCallback;
    Ref<Component> mOwner;
    bool mOwned = false;
    std::string mMethod;
};

}  // namespace engine
