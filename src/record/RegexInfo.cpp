/*
 * Returns one group's text as a copy, so the caller's string does not depend on the object.
 */
#include "record/RegexInfo.h"

#include "base/Debuger.h"

std::string RegexInfo::GetValue(std::int32_t index) const
{
    if (index >= 0 && static_cast<std::size_t>(index) < arr.size()) return arr[static_cast<std::size_t>(index)];
    Debuger::LogErrorFormat("Invalid index:{0} arr:{1}", index, static_cast<std::int32_t>(arr.size()));
    return std::string();
}
