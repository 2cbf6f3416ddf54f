#include "runtime/utils/ProfilerRecorder.h"

#include <chrono>

namespace runtime::utils {

double ProfilerRecorder::getTime()
{
    if (sSource) return sSource();
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace runtime::utils
