/*
 * Hands out object ids by forwarding to the counter in Caller.
 */
#include "record/runtime/Utils.h"

#include "record/Caller.h"

namespace runtime::utils {

std::int64_t Utils::getGID()
{
    return Caller::TakeGID();
}

}  // namespace runtime::utils
