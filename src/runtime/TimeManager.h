#pragma once

#include <functional>
#include <vector>

#include "base/Callback.h"
#include "services/Singleton.h"

namespace runtime {

// The game clock: milliseconds since the clock started, read from a monotonic source and refreshed
// once a frame, so every reading within a frame agrees and changing the device clock moves nothing.
// The source is the engine's real time (the fixed step in a headless run); without an engine, the
// steady clock. Also the pause bookkeeping of the dormant timer events.
class TimeManager : public Singleton<TimeManager> {
public:
    using ClockSource = std::function<double()>;

    // Milliseconds since the first reading; 0 at the first reading.
    static double SystemTime();
    // Takes a new reading (the component does it once a frame).
    static void Refresh();
    // Tests: another millisecond source; the clock restarts at 0 with the next reading.
    static void SetClockSource(ClockSource source);
    static void ResetClock();

    static float RealFixedDeltaTime() { return sRealFixedDeltaTime; }
    static float RealMaxmumDeltaTime() { return sRealMaximumDeltaTime; }
    static float TimeScale();
    static void TimeScale(float value);
    static bool IsStoped() { return sIsStoped; }
    static void IsStoped(bool value);
    static bool IsPaused() { return sIsPaused; }
    static void IsPaused(bool value);
    static void SetBuffPaused(bool paused);
    // Seconds of real time without the paused spans (BuffFixedTime: without the unfocused spans).
    static float FixedTime();
    static float BuffFixedTime();
    static void AddPauseListener(Callback<void(bool)> listener);
    static void RemovePauseListener(const Callback<void(bool)>& listener);

    void Awake() override;
    void Update() override { Refresh(); }
    // Unfocused spans are left out of BuffFixedTime.
    void OnApplicationFocus(bool hasFocus) override { SetBuffPaused(!hasFocus); }

private:
    static double Source();
    static float RealTime();

    static inline ClockSource sSource;
    static inline bool sStarted = false;
    static inline double sStart = 0.0;
    static inline double sSystemTime = 0.0;
    static inline float sRealFixedDeltaTime = 0.0f;
    static inline float sRealMaximumDeltaTime = 0.0f;
    static inline bool sIsPaused = false;
    static inline bool sIsStoped = false;
    static inline bool sIsBuffPaused = false;
    static inline float sPausedTime = 0.0f;
    static inline float sPauseStartTime = 0.0f;
    static inline float sBuffStartTime = 0.0f;
    static inline float sBuffPausedTime = 0.0f;
    static inline std::vector<Callback<void(bool)>> sPauseListeners;
};

}  // namespace runtime
