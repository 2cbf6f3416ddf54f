/*
 * Runs one timed event: Reset arms it with a due time, and Execute fires it once that time is
 * reached, then schedules the next firing or recycles it. An id of 0 marks an inactive event, so
 * Execute on a cancelled one only hands it back to the manager.
 */
#include "runtime/TimerEvent.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "runtime/TimeManager.h"
#include "runtime/TimerEventMgr.h"

namespace runtime {

float TimerEvent::GetTime(TimeType type)
{
    if (sTimeSource) return sTimeSource(type);
    if (engine::Engine::Current() == nullptr) return 0.0f;
    switch (type) {
        case TimeType::Scaled:
            return engine::Time::time();
        case TimeType::Fixed:
            return TimeManager::FixedTime();
        default:
            return engine::Time::unscaledTime();
    }
}

void TimerEvent::Reset(std::int32_t id, float delay, Func func, ArgFunc argFunc, AnyValue arguments, Func funcComplete,
                       std::int32_t iterations, float interval, TimeType timeType)
{
    _id = id;
    _func = std::move(func);
    _argFunc = std::move(argFunc);
    _arguments = std::move(arguments);
    _funcComplete = std::move(funcComplete);
    _iterations = iterations;
    _interval = interval;
    _timeType = timeType;
    _startTime = GetTime(timeType);
    _dueTime = _startTime + delay;
}

void TimerEvent::Execute()
{
    if (_id == 0) {
        Recycle();
        return;
    }
    const float now = GetTime(_timeType);
    _startTime = now;
    if (now < _dueTime) return;
    // Copies: a callback may cancel this event.
    if (const Func func = _func) {
        func();
    } else if (const ArgFunc argFunc = _argFunc) {
        argFunc(_arguments);
    }
    if (_iterations > 0) {
        // Cancel leaves the count alone, so an event cancelled by its own callback still gets
        // here, but with its completion callback already cleared.
        --_iterations;
        if (_iterations == 0) {
            if (const Func complete = _funcComplete) complete();
            Recycle();
            return;
        }
    }
    // A small delay keeps the rhythm: due at 10 with interval 1 and run at 10.3, the next is due
    // at 11. Run at 12.5, the lag of 2.5 reaches the tolerance, so counting restarts from now and
    // gives 13.5.
    _dueTime = now - _dueTime < MAX_TOLERANCE ? _dueTime + _interval : now + _interval;
}

void TimerEvent::Recycle()
{
    Cancel();
    _iterations = 0;
    _interval = 0.0f;
    _timeType = TimeType::Unscaled;
    _startTime = 0.0f;
    _dueTime = 0.0f;
    if (_owner != nullptr) _owner->Recycle(*this);
}

void TimerEvent::Cancel()
{
    _id = 0;
    _func = nullptr;
    _argFunc = nullptr;
    _arguments = AnyValue();
    _funcComplete = nullptr;
}

float TimerEvent::TimeUntilNextIteration() const
{
    return IsActive() ? _dueTime - GetTime(_timeType) : 0.0f;
}

float TimerEvent::DurationLeft() const
{
    // The wait for the next firing plus the intervals after it: 2 s to go, interval 1 and 3
    // firings left give 2 + 1 * 2 = 4.
    return IsActive() ? _dueTime - GetTime(_timeType) + _interval * static_cast<float>(_iterations - 1) : 0.0f;
}

float TimerEvent::Elapsed() const
{
    return GetTime(_timeType) - _startTime;
}

}  // namespace runtime
