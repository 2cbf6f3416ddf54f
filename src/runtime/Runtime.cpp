#include "runtime/Runtime.h"

#include "runtime/RuntimePump.h"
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
    RuntimePump::Instance();
}

void Runtime::Reset()
{
    sTimer.reset();
}

}  // namespace runtime
