/*
 * Counts the tries and turns the count into a growing, jittered delay, or into none at the limit.
 */
#include "online/net/ReconnectBackoff.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

std::optional<double> ReconnectBackoff::NextDelay()
{
    if (mTries + 1 >= kGiveUpTry) {
        mTries = kGiveUpTry;
        return std::nullopt;
    }
    // Uses the count before this try: 0, 1, 2 give 1000, 1600, 2560 ms.
    const double base = kFirstDelayMs * std::pow(kFactor, mTries);
    ++mTries;
    const double jitter = engine::Random::Range(0.8f, 1.2f);
    return std::min(base * jitter, kMaxDelayMs);
}
