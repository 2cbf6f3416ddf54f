/*
 * Creates and drops the global timer; Start brings up the game clock's component before making the
 * timer.
 */
#include "runtime/Runtime.h"

#include "runtime/TimeManager.h"
#include "runtime/utils/Timer.h"

namespace runtime {

void Runtime::InitTimer()
{
    sTimer.reset();
    sTimer = std::make_shared<utils::Timer>();
}

void Runtime::Start()
{
    TimeManager::Instance();
    InitTimer();
}

void Runtime::Reset()
{
    sTimer.reset();
}

}  // namespace runtime
