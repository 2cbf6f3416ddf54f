#pragma once

#include "base/IYieldInstruction.h"

// Waits for a delay counted in the deltas of the routine updates, so it stops with the battle's
// clock rather than the wall clock. The wait is over at the first update that finds the remaining
// time already below 0: a delay of 0 ends at the second update.
class SafeWaitForSeconds : public IYieldInstruction {
public:
    explicit SafeWaitForSeconds(float delay);

    bool Update(float deltaTime) override;

private:
    float mTimeDelay;  // seconds left
};
