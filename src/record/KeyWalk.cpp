/*
 * Logs a walk cut short by a rebuild and ends it.
 */
#include "record/KeyWalk.h"

#include "base/Debuger.h"

std::size_t KeyWalk::Stop() const
{
    Debuger::LogError("Collection was modified; enumeration operation may not execute.");
    return size();
}
