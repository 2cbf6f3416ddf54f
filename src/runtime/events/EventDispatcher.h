#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "record/PropertyBase.h"
#include "record/runtime/Callback.h"
#include "record/runtime/Handler.h"

namespace runtime::events {

// The base of the online layer's objects that emit events named by text. Listeners are pooled
// handlers kept per type in registration order; a dispatch calls them in that order. Main thread.
//
// During a dispatch the list is held alive and its indices stay put: a removed listener leaves an
// empty slot (skipped), a one-shot listener's slot is emptied before its callback runs, listeners
// added meanwhile wait for the next dispatch, and empty slots are compacted only when the
// outermost dispatch of that list ends, so a nested dispatch of the same type never walks past
// the end of the list.
//
// C++ note: the typed forms with 0 to 7 parameters are one form here, since a Callback carries its
// own parameter list.
class EventDispatcher : public PropertyBase {
public:
    using Handler = runtime::utils::Handler;
    using Callback = runtime::utils::Callback;
    using Args = Handler::Args;

    struct Listeners {
        std::vector<std::shared_ptr<Handler>> slots;
        std::int32_t dispatching = 0;
    };
    using EventTable = std::map<std::string, std::shared_ptr<Listeners>, std::less<>>;

    EventDispatcher() = default;
    std::string ClassName() const override { return "EventDispatcher"; }

    // A lasting listener; first removes every same registration (lasting or one-shot). A null caller
    // stands for this dispatcher.
    EventDispatcher& on(std::string_view type, const std::shared_ptr<Caller>& caller, Callback callback,
                        std::optional<Args> args = std::nullopt);
    // A one-shot listener; first removes the same one-shot registrations only.
    EventDispatcher& once(std::string_view type, const std::shared_ptr<Caller>& caller, Callback callback,
                          std::optional<Args> args = std::nullopt);
    // Removes the registrations of callback (of caller, unless it is null; one-shot ones only with onceOnly).
    EventDispatcher& off(std::string_view type, const std::shared_ptr<Caller>& caller, const Callback& callback,
                         bool onceOnly = false);
    EventDispatcher& onIml(std::string_view type, const std::shared_ptr<Caller>& caller, Callback callback,
                           std::optional<Args> args = std::nullopt);
    EventDispatcher& onceIml(std::string_view type, const std::shared_ptr<Caller>& caller, Callback callback,
                             std::optional<Args> args = std::nullopt);
    EventDispatcher& offIml(std::string_view type, const std::shared_ptr<Caller>& caller, const Callback& callback,
                            bool onceOnly = false);
    EventDispatcher& _createListener(std::string_view type, const std::shared_ptr<Caller>& caller, Callback callback,
                                     std::optional<Args> args, bool once, bool offBefore = true);
    EventDispatcher& _createListenerIml(std::string_view type, const std::shared_ptr<Caller>& caller, Callback callback,
                                        std::optional<Args> args, bool once, bool offBefore = true);
    // Every listener of one type, or of all types (none or empty), back to the pool.
    EventDispatcher& offAll(const NullableText& type = std::nullopt);

    // Dispatch with the values of e (an empty list: the bound arguments only). True when the type
    // had listeners.
    bool SendEvent(std::string_view type, std::span<const AnyValue> e) override;
    // Dispatch without data: each listener gets its bound arguments and one null value.
    bool SendEvent(std::string_view type);

    bool hasListener(std::string_view type) const;
    const EventTable* getEvents() const { return _events.get(); }
    // Every handler back to the pool (as offAll does), then the table is dropped.
    void clearEvents();
    static bool isMouseEvent(std::string_view type);

protected:
    // From the last slot to the first: each handler back to the pool, its slot emptied.
    static void _recoverHandlers(Listeners* list);

private:
    bool Dispatch(std::string_view type, std::span<const AnyValue> data, bool noData);
    std::shared_ptr<Caller> SelfCaller() const;

    std::unique_ptr<EventTable> _events;
};

}  // namespace runtime::events
