/*
 * Supplies time as seconds in a double and refuses non-finite arguments, since a single NaN added
 * to mNow would stay in every later reading.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <cmath>

namespace engine {

double SteadyClock::Now()
{
    const auto sinceEpoch = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double>(sinceEpoch).count();
}

ManualClock::ManualClock(double start) : mNow(std::isfinite(start) ? start : 0.0) {}

void ManualClock::Advance(double seconds)
{
    if (std::isfinite(seconds)) mNow += seconds;
}

void ManualClock::Set(double seconds)
{
    if (std::isfinite(seconds)) mNow = seconds;
}

FixedStepClock::FixedStepClock(double stepSeconds)
{
    SetStep(stepSeconds);
}

void FixedStepClock::SetStep(double stepSeconds)
{
    // With a step of 0 each OnFrame adds nothing, so time stands still.
    mStep = std::isfinite(stepSeconds) && stepSeconds > 0.0 ? stepSeconds : 0.0;
}

}  // namespace engine
