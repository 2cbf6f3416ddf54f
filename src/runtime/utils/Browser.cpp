#include "runtime/utils/Browser.h"

#include "runtime/TimeManager.h"

namespace runtime::utils {

double Browser::now() { return TimeManager::SystemTime(); }

}  // namespace runtime::utils
