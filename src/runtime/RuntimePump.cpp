/*
 * Passes the frame's late update to the global timer, if one exists.
 */
#include "runtime/RuntimePump.h"

#include "runtime/Runtime.h"
#include "runtime/utils/Timer.h"

namespace runtime {

void RuntimePump::LateUpdate()
{
    if (const auto timer = Runtime::timer()) timer->Update();
}

}  // namespace runtime
