/*
 * Takes the time from TimeManager and hands out one Document, built on first use.
 */
#include "runtime/utils/Browser.h"

#include "runtime/TimeManager.h"

namespace runtime::utils {

double Browser::now()
{
    return TimeManager::SystemTime();
}

Document& Browser::document()
{
    static Document instance;
    return instance;
}

}  // namespace runtime::utils
