#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/TimerEvent.h"
#include "services/Singleton.h"

namespace runtime {

// Runs the timer events once a frame, from the last to the first. Nothing in the game adds one.
class TimerEventMgr : public Singleton<TimerEventMgr> {
public:
    using EventList = std::vector<std::shared_ptr<TimerEvent>>;

    // None (and no id used) without any callback. A delay of 0 or less is 0; an interval of -1 is
    // the delay, any other of 0 or less is 0; a negative count is endless (0).
    std::shared_ptr<TimerEvent> AddTimerEvent(float delay, TimerEvent::Func func, TimerEvent::ArgFunc argFunc,
                                              AnyValue arguments, TimerEvent::Func funcComplete,
                                              std::int32_t iterations, float interval, TimeType timeType);

    std::shared_ptr<TimerEvent> Add(float delay, TimerEvent::Func func, TimeType timeType = TimeType::Unscaled);
    std::shared_ptr<TimerEvent> Add(float delay, TimerEvent::Func func, std::int32_t iterations,
                                    TimeType timeType = TimeType::Unscaled);
    std::shared_ptr<TimerEvent> Add(float delay, TimerEvent::Func func, std::int32_t iterations, float interval,
                                    TimeType timeType = TimeType::Unscaled);
    std::shared_ptr<TimerEvent> Add(float delay, TimerEvent::Func func, TimerEvent::Func funcComplete,
                                    std::int32_t iterations, float interval, TimeType timeType = TimeType::Unscaled);
    std::shared_ptr<TimerEvent> Add(float delay, TimerEvent::ArgFunc argFunc, AnyValue argument,
                                    TimeType timeType = TimeType::Unscaled);
    std::shared_ptr<TimerEvent> Add(float delay, TimerEvent::ArgFunc argFunc, AnyValue argument,
                                    std::int32_t iterations, TimeType timeType = TimeType::Unscaled);
    std::shared_ptr<TimerEvent> Add(float delay, TimerEvent::ArgFunc argFunc, AnyValue argument,
                                    std::int32_t iterations, float interval, TimeType timeType = TimeType::Unscaled);

    // One pass.
    void Run();
    void Update() override { Run(); }

    EventList& ActiveList() { return _activeList; }
    EventList& PoolList() { return _poolList; }
    std::int32_t LastId() const { return _id; }

private:
    friend class TimerEvent;
    void Recycle(TimerEvent& event);

    std::int32_t _id = 0;
    EventList _activeList;
    EventList _poolList;
};

}  // namespace runtime
