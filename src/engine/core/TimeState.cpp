/*
 * Turns clock readings into frame lengths and running totals. Begin sets the origin, then Step
 * runs once per frame; a bad reading never makes time run backwards.
 */
#include "engine/core/TimeState.h"

#include <algorithm>
#include <cmath>

namespace engine {

void TimeState::Begin(double now)
{
    if (!std::isfinite(now)) now = 0.0;
    mStart = now;
    mLast = now;
}

void TimeState::Step(double now)
{
    RealtimeSinceStartup(now);
    double elapsed = 0.0;
    // A non-finite reading leaves mLast alone, so the next good one covers the gap.
    if (std::isfinite(now)) {
        elapsed = now - mLast;
        mLast = now;
    }
    if (!(elapsed > 0.0)) elapsed = 0.0;
    mUnscaledDeltaTime = static_cast<float>(elapsed);
    // With 0.5 s elapsed, a cap of 1/3 and scale 2, this gives about 0.667.
    mDeltaTime = static_cast<float>(std::min(elapsed, static_cast<double>(mMaximumDeltaTime)) * mTimeScale);
    mUnscaledTime += elapsed;
    mTime += mDeltaTime;
    ++mFrameCount;
}

double TimeState::RealtimeSinceStartup(double now)
{
    if (std::isfinite(now)) mRealtime = std::max(mRealtime, now - mStart);
    return mRealtime;
}

bool TimeState::SetTimeScale(float scale)
{
    if (!std::isfinite(scale) || scale < 0.0f) return false;
    mTimeScale = scale;
    return true;
}

bool TimeState::SetMaximumDeltaTime(float seconds)
{
    if (!std::isfinite(seconds) || seconds <= 0.0f) return false;
    mMaximumDeltaTime = seconds;
    return true;
}

}  // namespace engine
