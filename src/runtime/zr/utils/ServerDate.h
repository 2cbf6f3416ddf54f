#pragma once

#include <cstdint>
#include <string>

#include "record/DataRef.h"
#include "runtime/utils/Date.h"

namespace zr::utils {

// A time value shown on the server's wall clock: the date holds the time value plus the server
// offset taken at Reset, so its local fields read as the server's wall clock.
class ServerDate {
public:
    // The earliest date, offsets 0.
    ServerDate() = default;
    // Reset(ms) unless ms is 0.
    explicit ServerDate(double ms);

    ServerDate& Reset(double ms);
    std::int32_t getFullYear() const { return _date.getFullYear(); }
    std::int32_t getMonth() const { return _date.getMonth(); }
    std::int32_t getDate() const { return _date.getDay(); }
    std::int32_t getHours() const { return _date.getHours(); }
    std::int32_t getMinutes() const { return _date.getMinutes(); }
    std::int32_t getSeconds() const { return _date.getSeconds(); }
    std::int32_t getMilliseconds() const { return _date.getMilliseconds(); }
    void setHours(std::int32_t hour, std::int32_t min = 0, std::int32_t sec = 0, std::int32_t ms = 0)
    {
        _date.setHours(hour, min, sec, ms);
    }
    double getTime() const { return _date.GetTime() - _offsetMs; }

    // "" or none: "2024-3-5 8:7:6"; "00": "2024-03-05 08:07:06"; "j": "24.3.5"; any other text:
    // "2024-3-5_8-7-6".
    std::string toServerTimeString(const NullableText& f) const;
    std::string formatStr() const { return toServerTimeString(std::string()); }
    static std::string formatNum(std::int32_t n);

    double offsetMin() const { return _offsetMin; }

private:
    double _offsetMin = 0.0;
    double _offsetMs = 0.0;
    runtime::utils::Date _date;
};

}  // namespace zr::utils
