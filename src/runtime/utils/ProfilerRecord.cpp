/*
 * Joins the fields of one profiler record into a single line of text.
 */
#include "runtime/utils/ProfilerRecord.h"

#include "base/Format.h"

namespace runtime::utils {

std::string ProfilerRecord::ToSaveInfo() const
{
    return Format("{0}-----costTime:{1} callCount:{2} createData:{3}", key, time, count, dataCreateCount);
}

}  // namespace runtime::utils
