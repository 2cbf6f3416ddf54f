#include "base/SafeWaitForSeconds.h"

#include <cmath>

// A NaN delay would never compare below 0 and so never end; it counts as no delay.
SafeWaitForSeconds::SafeWaitForSeconds(float delay) : mTimeDelay(std::isnan(delay) ? 0.0f : delay) {}

bool SafeWaitForSeconds::Update(float deltaTime)
{
    const bool over = mTimeDelay < 0.0f;
    // A NaN step would poison the remaining time for good; it is skipped.
    if (mTimeDelay >= 0.0f && !std::isnan(deltaTime)) mTimeDelay -= deltaTime;
    return over;
}
