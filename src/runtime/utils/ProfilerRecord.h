#pragma once

#include <cstdint>
#include <string>

namespace runtime::utils {

// One line of the profiler's report.
class ProfilerRecord {
public:
    // "{key}-----costTime:{time} callCount:{count} createData:{dataCreateCount}".
    std::string ToSaveInfo() const;

    std::string key;
    double time = 0.0;
    std::int32_t count = 0;
    std::int64_t dataCreateCount = 0;
};

// A running measurement of the profiler.
class ProfilerStarRecord {
public:
    double value = 0.0;
    std::int64_t count = 0;
};

}  // namespace runtime::utils
