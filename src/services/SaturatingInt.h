#pragma once

#include <cmath>
#include <limits>

// A floating value as an int without undefined behaviour: NaN gives 0, values past the int range
// give its ends. The fraction is dropped toward zero.
inline int SaturatingInt(double value)
{
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
