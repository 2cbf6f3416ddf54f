/*
 * Keeps a cached millisecond clock and the bookkeeping that takes paused spans out of real time.
 * SystemTime returns what the last Refresh stored, counted from a start point fixed at the first
 * reading. For pauses, finished spans are summed and the start of the open span is remembered, so
 * FixedTime and BuffFixedTime stand still while their flag is set.
 */
#include "runtime/TimeManager.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace runtime {

namespace {

// The engine runs no fixed-step update of its own; this is the conventional physics step.
constexpr float kFixedStep = 0.02f;

}  // namespace

double TimeManager::Source()
{
    if (sSource) return sSource();
    // The engine counts in seconds, the clock in milliseconds.
    if (engine::Engine::Current() != nullptr) return engine::Time::realtimeSinceStartupAsDouble() * 1000.0;
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

float TimeManager::RealTime()
{
    return engine::Engine::Current() != nullptr ? engine::Time::realtimeSinceStartup() : 0.0f;
}

double TimeManager::SystemTime()
{
    if (!sStarted) {
        sStarted = true;
        sStart = Source();
        sSystemTime = 0.0;
    }
    return sSystemTime;
}

void TimeManager::Refresh()
{
    if (!sStarted) {
        SystemTime();
        return;
    }
    sSystemTime = Source() - sStart;
}

void TimeManager::SetClockSource(ClockSource source)
{
    sSource = std::move(source);
    ResetClock();
}

void TimeManager::ResetClock()
{
    sStarted = false;
    sSystemTime = 0.0;
}

void TimeManager::Awake()
{
    Singleton<TimeManager>::Awake();
    sRealFixedDeltaTime = kFixedStep;
    sRealMaximumDeltaTime = engine::Time::maximumDeltaTime();
    // The spans are counted on this engine's real time, which starts again with every engine.
    sIsPaused = false;
    // An engine that starts without focus begins inside an unfocused span, opened at the RealTime
    // reading below.
    sIsBuffPaused = !engine::Application::isFocused();
    sPausedTime = sPauseStartTime = 0.0f;
    sBuffPausedTime = 0.0f;
    sBuffStartTime = RealTime();
    SystemTime();
}

float TimeManager::TimeScale()
{
    return engine::Engine::Current() != nullptr ? engine::Time::timeScale() : 1.0f;
}

void TimeManager::TimeScale(float value)
{
    // While stopped, 0 is written whatever the caller asks for; leaving the stop sets the scale to
    // 1.
    if (engine::Engine::Current() != nullptr) engine::Time::SetTimeScale(sIsStoped ? 0.0f : value);
}

void TimeManager::IsStoped(bool value)
{
    if (value == sIsStoped) return;
    sIsStoped = value;
    if (engine::Engine::Current() != nullptr) engine::Time::SetTimeScale(value ? 0.0f : 1.0f);
}

void TimeManager::IsPaused(bool value)
{
    if (value == sIsPaused) return;
    sIsPaused = value;
    // Must follow the change of sIsPaused: SetBuffPaused closes its span only when that flag is
    // already false.
    SetBuffPaused(value);
    if (value)
        sPauseStartTime = RealTime();
    else
        sPausedTime += RealTime() - sPauseStartTime;
    // A copy, so a listener may add or remove listeners during the walk; the change counts from
    // the next pause switch.
    const std::vector<Callback<void(bool)>> listeners = sPauseListeners;
    for (const auto& listener : listeners) listener(value);
}

// Regaining focus during a pause leaves the span open; the unpause closes it.
void TimeManager::SetBuffPaused(bool paused)
{
    if (paused == sIsBuffPaused) return;
    if (paused) {
        sIsBuffPaused = true;
        sBuffStartTime = RealTime();
    } else if (!sIsPaused) {
        sIsBuffPaused = false;
        sBuffPausedTime += RealTime() - sBuffStartTime;
    }
}

float TimeManager::FixedTime()
{
    // Paused at 10 s, this stays 10; resuming at 14 s adds 4 to sPausedTime, so at 15 s it gives
    // 11.
    return sIsPaused ? sPauseStartTime - sPausedTime : RealTime() - sPausedTime;
}

float TimeManager::BuffFixedTime()
{
    return sIsBuffPaused ? sBuffStartTime - sBuffPausedTime : RealTime() - sBuffPausedTime;
}

void TimeManager::AddPauseListener(Callback<void(bool)> listener)
{
    sPauseListeners.push_back(std::move(listener));
}

void TimeManager::RemovePauseListener(const Callback<void(bool)>& listener)
{
    const auto found = std::find(sPauseListeners.begin(), sPauseListeners.end(), listener);
    if (found != sPauseListeners.end()) sPauseListeners.erase(found);
}

}  // namespace runtime
