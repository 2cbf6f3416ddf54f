/*
 * Keeps a list of handler slots per event type and sends an event by running the slots that were
 * there when the send began. Removal empties a slot instead of erasing it, so a send still walking
 * the list keeps valid indexes. The outermost send on a list then erases the empty slots and drops
 * a type without listeners. Callbacks may change the table in the middle of a send or removal, so
 * lists are held by shared pointers and looked up again before a type is erased.
 */
#include "runtime/events/EventDispatcher.h"

#include <algorithm>
#include <array>

#include "base/Debuger.h"
#include "base/Format.h"
#include "engine/core/Log.h"

namespace runtime::events {

namespace {

// The data of a dispatch without data: one null value.
const std::array<AnyValue, 1> kTempNull{AnyValue()};

constexpr std::string_view kMouseEvents[] = {"rightmousedown", "rightmouseup", "rightclick", "mousedown",
                                             "mouseup",        "mousemove",    "mouseover",  "mouseout",
                                             "click",          "doubleclick"};

bool Matches(const runtime::utils::Handler& handler, const Caller* caller, const runtime::utils::Callback& callback,
             bool onceOnly)
{
    // A null caller matches handlers of any caller. A handler whose caller is gone locks to null
    // and so matches no given caller.
    if (caller != nullptr && handler.caller.lock().get() != caller) return false;
    // With onceOnly, lasting handlers are passed over; without it, both kinds match.
    return handler.method == callback && (!onceOnly || handler.once);
}

}  // namespace

EventDispatcher& EventDispatcher::on(std::string_view type, const std::shared_ptr<Caller>& caller, Callback callback,
                                     std::optional<Args> args)
{
    return onIml(type, caller, std::move(callback), std::move(args));
}

EventDispatcher& EventDispatcher::once(std::string_view type, const std::shared_ptr<Caller>& caller, Callback callback,
                                       std::optional<Args> args)
{
    return onceIml(type, caller, std::move(callback), std::move(args));
}

EventDispatcher& EventDispatcher::off(std::string_view type, const std::shared_ptr<Caller>& caller,
                                      const Callback& callback, bool onceOnly)
{
    return offIml(type, caller, callback, onceOnly);
}

EventDispatcher& EventDispatcher::onIml(std::string_view type, const std::shared_ptr<Caller>& caller, Callback callback,
                                        std::optional<Args> args)
{
    return _createListenerIml(type, caller, std::move(callback), std::move(args), false);
}

EventDispatcher& EventDispatcher::onceIml(std::string_view type, const std::shared_ptr<Caller>& caller,
                                          Callback callback, std::optional<Args> args)
{
    return _createListenerIml(type, caller, std::move(callback), std::move(args), true);
}

EventDispatcher& EventDispatcher::_createListener(std::string_view type, const std::shared_ptr<Caller>& caller,
                                                  Callback callback, std::optional<Args> args, bool once,
                                                  bool offBefore)
{
    return _createListenerIml(type, caller, std::move(callback), std::move(args), once, offBefore);
}

EventDispatcher& EventDispatcher::_createListenerIml(std::string_view type, const std::shared_ptr<Caller>& caller,
                                                     Callback callback, std::optional<Args> args, bool once,
                                                     bool offBefore)
{
    // Registering the same callback again replaces the old handler instead of adding a second. A
    // once registration replaces only once handlers, a lasting one replaces both kinds. The caller
    // goes in as given, so null removes the callback for every caller. This must run before the
    // callback is moved into the new handler.
    if (offBefore) offIml(type, caller, callback, once);
    // A listener without a caller belongs to the dispatcher itself.
    const std::shared_ptr<Caller> owner = caller ? caller : SelfCaller();
    std::shared_ptr<Handler> handler =
        Handler::create(owner, std::move(callback), once, std::move(args), std::string(type));
    if (!_events) _events = std::make_unique<EventTable>();
    // Looked up only now, since the removal above may have erased this type's list.
    auto found = _events->find(type);
    if (found == _events->end()) found = _events->emplace(std::string(type), std::make_shared<Listeners>()).first;
    Listeners& list = *found->second;
    list.slots.push_back(std::move(handler));
    if (debugSign()) engine::Log::Info(Format("_createListenerIml:{0} {1}", std::string(type), list.slots.size()));
    return *this;
}

EventDispatcher& EventDispatcher::offIml(std::string_view type, const std::shared_ptr<Caller>& caller,
                                         const Callback& callback, bool onceOnly)
{
    if (!_events) return *this;
    const auto found = _events->find(type);
    if (found == _events->end()) return *this;
    // Held: a callback run by the recovery below cannot drop the list under the walk.
    const std::shared_ptr<Listeners> list = found->second;
    std::size_t empty = 0;
    for (auto& slot : list->slots) {
        if (!slot) {
            ++empty;
            continue;
        }
        if (!Matches(*slot, caller.get(), callback, onceOnly)) continue;
        // Taken out of the slot before recovery, so code run by it finds the slot already empty.
        const std::shared_ptr<Handler> handler = std::move(slot);
        slot.reset();
        handler->recover();
        ++empty;
    }
    // Counts the slots emptied earlier and those emptied now: with three slots, one empty before
    // and two matched here, the type is dropped. If a live handler remains, the empty slots stay
    // until a send clears them.
    if (empty == list->slots.size()) {
        if (debugSign()) engine::Log::Info(Format("offIml:{0}", std::string(type)));
        const auto again = _events->find(type);
        // Recovery may have led to a new list under the same type; only the list walked here may
        // be erased.
        if (again != _events->end() && again->second == list) _events->erase(again);
    }
    return *this;
}

EventDispatcher& EventDispatcher::offAll(const NullableText& type)
{
    // A null or empty type means every type.
    if (type && !type->empty()) {
        if (!_events) return *this;
        const auto found = _events->find(*type);
        if (found == _events->end()) return *this;
        const std::shared_ptr<Listeners> list = found->second;
        // Erased before the recovery, so a listener added meanwhile goes into a fresh list and is
        // kept.
        _events->erase(found);
        _recoverHandlers(list.get());
        return *this;
    }
    if (!_events) return *this;
    // Taken out first: a handler's recovery cannot reach a table that is being emptied.
    const std::unique_ptr<EventTable> table = std::move(_events);
    for (const auto& [name, list] : *table) _recoverHandlers(list.get());
    if (debugSign()) Debuger::Log("offAll");
    return *this;
}

bool EventDispatcher::SendEvent(std::string_view type, std::span<const AnyValue> e)
{
    return Dispatch(type, e, false);
}

bool EventDispatcher::SendEvent(std::string_view type)
{
    // Handlers get one null value through runWith, whereas an empty span passed to the other
    // overload makes them use run.
    return Dispatch(type, kTempNull, true);
}

// The result tells whether the type had a list, not whether a handler ran: false without a table
// or an entry, otherwise true.
bool EventDispatcher::Dispatch(std::string_view type, std::span<const AnyValue> data, bool noData)
{
    if (!_events) {
        if (debugSign()) Debuger::LogErrorFormat("iglore send event:{0}", std::string(type));
        return false;
    }
    const auto found = _events->find(type);
    if (found == _events->end()) return false;
    // The list, and through the table's snapshot of each slot each handler, stay alive for the
    // whole walk even if a listener drops the type, the table or this dispatcher's last owner.
    const std::shared_ptr<Listeners> list = found->second;
    const std::shared_ptr<Caller> self = SelfCaller();
    if (debugSign()) engine::Log::Info(Format("SendEvent:{0} listeners:{1}", std::string(type), list->slots.size()));
    // Counts nested sends of this type, so that an inner one does not compact the slots while an
    // outer one is still indexing them.
    ++list->dispatching;
    // Fixed before the walk: with three slots, a listener added by a handler lands in a fourth and
    // first runs at the next send.
    const std::size_t n = list->slots.size();
    for (std::size_t i = 0; i < n && i < list->slots.size(); ++i) {
        // A copy, because adding a listener may move the slots' storage while the handler runs.
        std::shared_ptr<Handler> handler = list->slots[i];
        if (!handler) continue;
        // Emptied before the call, so a callback that sends the same type again does not run this
        // handler a second time.
        if (handler->once) list->slots[i].reset();
        if (noData)
            handler->runWith(data);
        else if (data.empty())
            handler->run();
        else
            handler->runWith(data);
    }
    // Only the outermost send gets here with 0, when no walk depends on the slot positions any
    // more.
    if (--list->dispatching == 0) {
        std::erase(list->slots, nullptr);
        if (_events && list->slots.empty()) {
            const auto again = _events->find(type);
            // The type may have been removed and registered anew during the walk; a newer list
            // must stay.
            if (again != _events->end() && again->second == list) {
                if (debugSign()) engine::Log::Info(Format("SendEvent:{0} remove:{1}", std::string(type), 0));
                _events->erase(again);
            }
        }
    }
    return true;
}

bool EventDispatcher::hasListener(std::string_view type) const
{
    // Looks for the type's entry, not for a filled slot, so it can still be true while the last
    // once listener is running.
    return _events && _events->contains(type);
}

void EventDispatcher::clearEvents()
{
    if (debugSign()) Debuger::Log("clearEvents");
    if (!_events) return;
    // With the member now null, a listener added during the recovery starts a new table and
    // survives the clearing.
    const std::unique_ptr<EventTable> table = std::move(_events);
    for (const auto& [name, list] : *table) _recoverHandlers(list.get());
}

bool EventDispatcher::isMouseEvent(std::string_view type)
{
    // An exact, case-sensitive comparison: "click" is found, "Click" is not.
    return std::find(std::begin(kMouseEvents), std::end(kMouseEvents), type) != std::end(kMouseEvents);
}

void EventDispatcher::_recoverHandlers(Listeners* list)
{
    if (list == nullptr) return;
    for (std::size_t i = list->slots.size(); i-- > 0;) {
        if (i >= list->slots.size()) continue;
        // Each slot is emptied before its handler is recovered. A send that still holds this list
        // skips the empty slots, so handlers it has not reached yet do not run.
        const std::shared_ptr<Handler> handler = std::move(list->slots[i]);
        list->slots[i].reset();
        if (handler) handler->recover();
    }
}

std::shared_ptr<Caller> EventDispatcher::SelfCaller() const
{
    // Null when no shared pointer owns the dispatcher. The cast is needed because a const method
    // gets a pointer to const.
    return std::const_pointer_cast<Caller>(weak_from_this().lock());
}

}  // namespace runtime::events
