/*
 * Counts the live guards per thread, so nested walks on one thread share one limit.
 */
#include "record/RecordDepth.h"

#include "base/Debuger.h"

namespace {

thread_local std::int32_t tDepth = 0;
thread_local bool tReported = false;

}  // namespace

RecordDepth::RecordDepth(std::string_view operation) noexcept
{
    ++tDepth;
    mOk = tDepth <= kLimit;
    if (!mOk && !tReported) {
        tReported = true;
        Debuger::LogErrorFormat("Record nested deeper than {0} levels in {1}; cut off there", kLimit, operation);
    }
}

RecordDepth::~RecordDepth()
{
    --tDepth;
    // The outermost guard is gone, so the next walk may log again.
    if (tDepth == 0) tReported = false;
}
