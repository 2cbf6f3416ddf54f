/*
 * Measures a frame's time against a start point shared by the whole program.
 */
#include "runtime/utils/ProfilerTools.h"

namespace runtime::utils {

void ProfilerTools::FrameBegin()
{
    sStart = std::chrono::steady_clock::now();
}

std::int64_t ProfilerTools::FrameElapsedMS()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now() - sStart).count();
}

bool ProfilerTools::CheckCostTimeOverflow(std::int64_t preMs, std::int64_t limitMs)
{
    const std::int64_t elapsed = FrameElapsedMS();
    // With preMs 10 and limitMs 10 this turns true at 20 ms.
    return elapsed - preMs >= limitMs || elapsed >= kFrameAvgMs;
}

}  // namespace runtime::utils
