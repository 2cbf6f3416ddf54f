#pragma once

#include <cstdint>
#include <functional>

#include "record/AnyValue.h"

namespace runtime {

class TimerEventMgr;

// The time bases of the timer events.
enum class TimeType { Unscaled = 0, Scaled = 1, Fixed = 2 };

// One event of the second timer facility: seconds on a chosen time base, a repetition count (0:
// endless) and a completion callback. The manager runs it once a frame.
class TimerEvent {
public:
    using Func = std::function<void()>;
    using ArgFunc = std::function<void(const AnyValue&)>;
    using TimeSource = std::function<float(TimeType)>;

    static constexpr float MAX_TOLERANCE = 2.0f;

    // Seconds on the time base: scaled game time, TimeManager::FixedTime, else unscaled time.
    static float GetTime(TimeType type);
    // Tests: another time base (none: the engine's).
    static void SetTimeSource(TimeSource source) { sTimeSource = std::move(source); }

    void Reset(std::int32_t id, float delay, Func func, ArgFunc argFunc, AnyValue arguments, Func funcComplete,
               std::int32_t iterations, float interval, TimeType timeType);
    void Execute();
    // Inactive, every field cleared, and back from the manager's active list to its pool.
    void Recycle();
    // Inactive and without callbacks; the manager's next pass recycles it.
    void Cancel();

    std::int32_t Id() const { return _id; }
    const Func& func() const { return _func; }
    const ArgFunc& argFunc() const { return _argFunc; }
    const AnyValue& Arguments() const { return _arguments; }
    float Interval() const { return _interval; }
    float DueTime() const { return _dueTime; }
    std::int32_t Iterations() const { return _iterations; }
    TimeType timeType() const { return _timeType; }
    bool IsActive() const { return _id != 0; }
    float TimeUntilNextIteration() const;
    float DurationLeft() const;
    float Elapsed() const;

private:
    friend class TimerEventMgr;

    static inline TimeSource sTimeSource;

    TimerEventMgr* _owner = nullptr;
    std::int32_t _id = 0;
    Func _func;
    ArgFunc _argFunc;
    AnyValue _arguments;
    Func _funcComplete;
    std::int32_t _iterations = 1;
    float _interval = -1.0f;
    TimeType _timeType = TimeType::Unscaled;
    float _startTime = 0.0f;
    float _dueTime = 0.0f;
};

}  // namespace runtime
