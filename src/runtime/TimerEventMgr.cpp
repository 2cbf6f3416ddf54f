/*
 * Keeps timer events in an active list and a pool of finished ones. The Add overloads end in
 * AddTimerEvent, which reuses a pooled event or makes one, arms it and appends it to the active
 * list. Run executes that list, and finished events return through Recycle. A pooled event is
 * armed again for a later caller, so a pointer kept after the end may come to stand for another
 * timer.
 */
#include "runtime/TimerEventMgr.h"

#include <algorithm>

namespace runtime {

std::shared_ptr<TimerEvent> TimerEventMgr::AddTimerEvent(float delay, TimerEvent::Func func,
                                                         TimerEvent::ArgFunc argFunc, AnyValue arguments,
                                                         TimerEvent::Func funcComplete, std::int32_t iterations,
                                                         float interval, TimeType timeType)
{
    if (!func && !argFunc) return nullptr;
    // Counted up before use, so the first event gets 1 and 0 stays free as the mark of an inactive
    // event.
    ++_id;
    if (delay <= 0.0f) delay = 0.0f;
    // Tested after the delay is clamped: delay -2 with interval -1 gives 0 for both. An interval
    // of 0 makes a repeating event fire on each pass once it is due.
    if (interval == -1.0f)
        interval = delay;
    else if (interval <= 0.0f)
        interval = 0.0f;
    std::shared_ptr<TimerEvent> event;
    if (!_poolList.empty()) {
        event = _poolList.front();
        _poolList.erase(_poolList.begin());
    } else {
        event = std::make_shared<TimerEvent>();
    }
    // Without an owner the event could not move itself from the active list to the pool.
    event->_owner = this;
    event->Reset(_id, delay, std::move(func), std::move(argFunc), std::move(arguments), std::move(funcComplete),
                 iterations < 0 ? 0 : iterations, interval, timeType);
    _activeList.push_back(event);
    return event;
}

// One firing, so the interval taken from the delay is never waited for.
std::shared_ptr<TimerEvent> TimerEventMgr::Add(float delay, TimerEvent::Func func, TimeType timeType)
{
    return AddTimerEvent(delay, std::move(func), nullptr, AnyValue(), nullptr, 1, -1.0f, timeType);
}

// The delay doubles as the interval: delay 2 with 3 iterations is due 2, 4 and 6 seconds after
// adding.
std::shared_ptr<TimerEvent> TimerEventMgr::Add(float delay, TimerEvent::Func func, std::int32_t iterations,
                                               TimeType timeType)
{
    return AddTimerEvent(delay, std::move(func), nullptr, AnyValue(), nullptr, iterations, -1.0f, timeType);
}

std::shared_ptr<TimerEvent> TimerEventMgr::Add(float delay, TimerEvent::Func func, std::int32_t iterations,
                                               float interval, TimeType timeType)
{
    return AddTimerEvent(delay, std::move(func), nullptr, AnyValue(), nullptr, iterations, interval, timeType);
}

// Only a counted event reaches funcComplete, after its last firing; an endless one does not call
// it.
std::shared_ptr<TimerEvent> TimerEventMgr::Add(float delay, TimerEvent::Func func, TimerEvent::Func funcComplete,
                                               std::int32_t iterations, float interval, TimeType timeType)
{
    return AddTimerEvent(delay, std::move(func), nullptr, AnyValue(), std::move(funcComplete), iterations, interval,
                         timeType);
}

std::shared_ptr<TimerEvent> TimerEventMgr::Add(float delay, TimerEvent::ArgFunc argFunc, AnyValue argument,
                                               TimeType timeType)
{
    return AddTimerEvent(delay, nullptr, std::move(argFunc), std::move(argument), nullptr, 1, -1.0f, timeType);
}

std::shared_ptr<TimerEvent> TimerEventMgr::Add(float delay, TimerEvent::ArgFunc argFunc, AnyValue argument,
                                               std::int32_t iterations, TimeType timeType)
{
    return AddTimerEvent(delay, nullptr, std::move(argFunc), std::move(argument), nullptr, iterations, -1.0f, timeType);
}

std::shared_ptr<TimerEvent> TimerEventMgr::Add(float delay, TimerEvent::ArgFunc argFunc, AnyValue argument,
                                               std::int32_t iterations, float interval, TimeType timeType)
{
    return AddTimerEvent(delay, nullptr, std::move(argFunc), std::move(argument), nullptr, iterations, interval,
                         timeType);
}

void TimerEventMgr::Run()
{
    // Backwards, because an event that recycles itself is erased from the list, which shifts only
    // entries already visited. An event appended by a callback normally waits for the next pass.
    for (std::size_t i = _activeList.size(); i-- > 0;) {
        if (i >= _activeList.size()) continue;  // a callback's recycling shortened the list
        // A copy of the pointer, since a callback that adds events may move the list's storage.
        const std::shared_ptr<TimerEvent> event = _activeList[i];
        event->Execute();
    }
}

void TimerEventMgr::Recycle(TimerEvent& event)
{
    // Found by address, as Cancel has already cleared the id.
    const auto found = std::find_if(_activeList.begin(), _activeList.end(),
                                    [&](const std::shared_ptr<TimerEvent>& item) { return item.get() == &event; });
    // An event that is not active is left alone, so recycling it twice cannot put it in the pool
    // twice.
    if (found == _activeList.end()) return;
    std::shared_ptr<TimerEvent> kept = *found;
    _activeList.erase(found);
    _poolList.push_back(std::move(kept));
}

}  // namespace runtime
